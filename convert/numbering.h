// The limits of the MPT 1327 numbering plan and of the network identity, shared by
// the ident arithmetic, the validate functions and the help texts, so that a help
// text always names the bounds its field's rule applies.
#pragma once

// An inclusive range whose accepted values are multiples of step.
struct limits {
  int lo, hi, step = 1;
};

constexpr bool within(int v, limits l) { return v >= l.lo && v <= l.hi && v % l.step == 0; }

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

// The kind of the network in the screen copy, or null for an unknown type.
const network_kind* this_network();

// The largest zone or area code of a field length: 2 to the power bits, minus 1;
// -1 for a negative length. A length beyond 15 bits, which only a damaged record
// holds, counts as 15, the most a 16-bit field can use.
int largest_code(int bits);
