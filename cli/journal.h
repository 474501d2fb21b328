// The service record for history: the store that the settings' [journal] path
// or url names (shell/service_record.h keeps the runs' records).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "journal/store.h"
#include "shell/settings.h"

namespace cli {

// The store of the settings, the records that waited in its spool moved into it
// (a warning when they cannot be; their number in moved when given): null when
// [journal] path is off (saying so when tell_off) or it cannot be opened (after
// a message).
std::unique_ptr<journal::store> open_journal(const Settings& settings, bool tell_off,
                                             int* moved = nullptr);

}  // namespace cli
