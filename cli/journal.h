// The service record for history: the database that the settings' [journal]
// path names (shell/service_record.h keeps the runs' records).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "journal/service_record.h"
#include "shell/settings.h"

namespace cli {

// The database of the settings, the records that waited in its spool moved into
// it (a warning when they cannot be): null when [journal] path is off (saying so
// when tell_off) or it cannot be opened (after a message).
std::unique_ptr<journal::service_record> open_journal(const Settings& settings, bool tell_off);

}  // namespace cli
