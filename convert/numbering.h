// The limits of the MPT 1327 numbering plan, of the network identity and of the
// other radio parameters, shared by the ident arithmetic, the validate functions,
// the help texts, the receive conversions and the pre-programming checks, so that a
// help text names the bounds its field's rule applies and a radio is programmed
// only with what the pages accept.
#pragma once

#include <string>

#include "data/records.h"

// An inclusive range whose accepted values are multiples of step.
struct limits {
  int lo, hi, step = 1;
};

constexpr bool within(int v, limits l) { return v >= l.lo && v <= l.hi && v % l.step == 0; }
// The range as a reason or help says it: "20 to 89", "0 to 120 in steps of 10".
std::string bound_text(limits l);

// What a network type allows: its identity codes and its zone and area field
// lengths.
struct network_kind {
  char type;
  limits identity, field_length;
};

// The limits of the numbering plan and the network identity.
namespace numbering {

constexpr limits number_prefix{200, 327};
constexpr limits fleet_number{2001, 6050};
// In-fleet numbers: two- and three-digit individual and group numbers.
constexpr limits indiv_two{20, 89}, indiv_three{200, 899};
constexpr limits group_two{90, 99}, group_three{900, 998};
// MPT 1327 prefixes and idents.
constexpr limits mpt_prefix{0, 127};
constexpr limits mobile_ident{2, 8100};
constexpr limits pstn_ident{8121, 8135};     // short-form PSTN
constexpr limits service_ident{8136, 8180};  // network services
constexpr int last_mobile_ident = mobile_ident.hi;
// A number prefix is the MPT 1327 prefix plus this.
constexpr int prefix_offset = number_prefix.lo - mpt_prefix.lo;
// A radio's call queue.
constexpr limits queue_size{1, 19};
// The channel numbers of a network, and the default call time limit when it is not
// 0 (disabled).
constexpr limits network_channels{1, 1023};
constexpr limits call_time_limit{30, 255};

constexpr network_kind network_kinds[] = {
    {'N', {0, 3}, {0, 9}},    // national
    {'R', {0, 127}, {0, 4}},  // regional
};
}  // namespace numbering

// The accepted values of the parameters that are not numbers of the plan.
namespace field_limits {

constexpr limits control_category{'A', 'D'};  // a radio unit's, as letters
constexpr limits rqr_value{0, 32767};
constexpr limits message_count{1, 3};  // pressel on, pressel off and periodic messages
constexpr limits call_time_units{0, 60};
constexpr limits revalidation_time{0, 510, 2};
// The network timers TC, TD (minutes), TJ and TT, TN and TS, TA to TW and NT.
constexpr limits tc{0, 120, 10}, td{0, 70, 5}, tj_tt{0, 60, 10}, tn_ts{0, 10};
constexpr limits ta_to_tw{1, 255};
constexpr limits nt{103, 1236, 103};
// The error parameters: NV, and all the others.
constexpr limits nv{1, 16};
constexpr limits error_parameter{0, 255};
// A channel spacing in steps of the radio model.
constexpr limits spacing_steps{1, 255};
}  // namespace field_limits

// The kind of the network in the screen copy, or null for an unknown type.
const network_kind* this_network(const data_set& set);
// The same for one copy of the network record.
const network_kind* network_kind_of(const data_set& set, copy which);

// The largest zone or area code of a field length: 2 to the power bits, minus 1;
// -1 for a negative length. A length beyond 15 bits, which only a damaged record
// holds, counts as 15, the most a 16-bit field can use.
int largest_code(int bits);
// Whether v is a code of that many bits: 0 to largest_code(bits).
bool fits_bits(int v, int bits);
