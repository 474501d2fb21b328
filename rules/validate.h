// What every rule shares: the verdict it returns, and what the rules of an open
// page remember.
//
// A rule judges one field of a data set, named by its place, with the value the
// user typed stored there, and returns its verdict: accepted, or refused with the
// reason in one line (the bound the value misses or the condition it breaks,
// "must be 20 to 89"). A rule shows nothing: the page editor beeps, clears the
// field, shows the message and moves the cursor as the verdict says, and the
// headless whole-set check takes the reason. A rule may store what it derives
// (the fleet page's lowest numbers and two-digit flags, a page check's cleared
// blocks).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "convert/numbering.h"
#include "data/records.h"
#include "rules/field_access.h"

// How the page shows a refusal.
enum class refusal_shown : uint8_t {
  beep_and_clear,  // the field is cleared to be typed afresh
  beep,            // the typed text stays to be corrected
  silent,          // no beep, and the typed text stays
};

struct verdict {
  bool ok = true;
  std::string reason{};  // a refusal's, one line
  refusal_shown shown = refusal_shown::beep_and_clear;
  // Said on the status line, waiting for a key, before anything else; null for none.
  const char* message = nullptr;
  // Accepted: the field after which the cursor goes on when that is not the field
  // judged (a destination given in its first form skips its other form; the end
  // of a list goes back up). Refused by a page's check: the field it is told under.
  record_place field{};
};

verdict accept();
verdict refuse(std::string why, refusal_shown shown = refusal_shown::beep_and_clear);
verdict judge(bool ok, std::string why);
// The verdict on whether the field's 16-bit value lies within l; the reason is
// "must be " and the bound.
verdict judge_within(const data_set& set, record_place field, limits l);

// What the rules of an open page remember from field to field: the radio type
// that block 1's receive frequency identifies on the channel frequency page, and
// the receive and transmit range of each of its blocks, in hertz, as last
// entered. The screen program keeps one for the whole session, so that a page left
// with ESC, or a data set loaded since, leaves it as it was; the page check that
// accepts the channel frequency page forgets the radio type.
struct rule_memory {
  int16_t model = -1;  // the row of convert/radio_types.h's model; -1 while none is
  struct range {
    int32_t lo = 0, hi = 0;
  };
  std::array<range, channel_page::blocks> receive{}, transmit{};
};

// A field's rule, and a page's completion check, which judges the page as a whole.
using rule_fn = verdict (*)(data_set& set, record_place field, rule_memory& memory);
using page_check_fn = verdict (*)(data_set& set, rule_memory& memory);
