#include "rules/validate.h"

#include <utility>

verdict accept() { return {}; }

verdict refuse(std::string why, refusal_shown shown) {
  return {.ok = false, .reason = std::move(why), .shown = shown};
}

verdict judge(bool ok, std::string why) { return ok ? accept() : refuse(std::move(why)); }

verdict judge_within(const data_set& set, record_place field, limits l) {
  return judge(within(word_at(set, field), l), "must be " + bound_text(l));
}
