// The Print menu: dated listings of the screen copy of the data set, one edit page
// after the other as the screen shows it, on the printer that the [printer] target
// setting names (print/printer.h).
//
// A listing is two empty lines, "Date  (d/m/y): dd/mm/yyyy", three line ends, then
// for each page its title line and the 30 rows of its window with trailing blanks
// cut. It is put together aside, in a file of the program's own scratch folder,
// and handed to the printer whole.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "data/records.h"

// The Print-menu codes.
constexpr int print_unit_fleet_code = 401;
constexpr int print_network_code = 402;

// Prints the listing of the data set's menu code print_unit_fleet_code (the unit
// and fleet pages) or print_network_code (the network pages) on the target; any
// other code prints the date header alone. Returns true when the printer took the
// listing, else false after "Printer not ready", "Can't address printer" or
// "Printing failed" on the status line, each followed by what is missing where it
// fits.
bool printer_handler(data_set& set, int code, const std::string& target);

// Print their pages of the data set, each through the page editor onto device and
// stream; both return 1.
int16_t print_unit_fleet_data(data_set& set, const char* device, FILE* stream);
int16_t print_netwk_data(data_set& set, const char* device, FILE* stream);

// The local date of os::wall_time() as "dd/mm/yyyy": day, month, year.
void make_date(char (&text)[11]);
