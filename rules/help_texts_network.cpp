// Help texts of the fleet page and the network pages 4 to 10.
#include <cstddef>
#include <cstdio>

#include "convert/ident.h"
#include "convert/numbering.h"
#include "convert/radio_types.h"
#include "data/records.h"
#include "rules/field_access.h"
#include "rules/help_texts.h"
#include "rules/help_window.h"
#include "rules/page_context.h"

namespace {

constexpr int call_time_off = 0;

int lowest_channel(const Form* form) {
  return network_word(set_of(form), netwk_field::lowest_channel);
}
int highest_channel(const Form* form) {
  return network_word(set_of(form), netwk_field::highest_channel);
}

int16_t between(const Form* form, int lowest, int highest) {
  return kept_help(help_screen(form, "Enter a number between  %d and %d", lowest, highest));
}

// The zone and area field lengths: a national network's, else a regional one's.
limits field_lengths(const Form* form) {
  const network_kind* k = this_network(set_of(form));
  return (k ? *k : numbering::network_kinds[1]).field_length;
}

// The highest number of band b for a fleet whose base ident lies `room` below the
// last mobile ident: the band's end, or where the fleet's idents would pass it.
int band_top(limits b, int room) { return room < b.hi - b.lo ? b.lo + room : b.hi; }
int room_above(int16_t fleet) { return numbering::last_mobile_ident - conv_to_base_ident(fleet); }

// The lowest in-fleet individual number the dialling width allows.
int dialled_indiv_low(const Form* form) {
  return get_indiv_dial_mode(set_of(form)) == 2 ? numbering::indiv_two.lo : numbering::indiv_three.lo;
}

// An error parameter of 0 to 255: what its value specifies.
int16_t error_parameter_help(const Form* form, const char* what) {
  return kept_help(help_screen(form, " Enter a number between  %d and %d to specify:\r '%s'",
                               field_limits::error_parameter.lo, field_limits::error_parameter.hi,
                               what));
}

// The channel frequency block texts (items 86.01 to 86.20).
int16_t channel_between(const Form* form, int lowest, int highest) {
  return kept_help(help_screen(form, "Enter a number between  %d and  %d", lowest, highest));
}

constexpr const char contiguous[] = "No entry permitted, channels must be declered contigously";

// The radio type the page's rules identified, or null; reads it and changes nothing.
const model_spec* stored_model(const Form* form) {
  const int16_t row = context_of(form).memory.model;
  return row >= 0 && row < model_rows ? &model[row] : nullptr;
}

static_assert(model_rows == 10, "the radio type list shows ten rows");

// While no radio type is identified: the rows of model, four on the first page and
// six on the second, each shown as type code and band.
int16_t radio_type_list(const Form* form) {
  const model_spec* m = model;
  char first[400];
  char second[600];
  std::snprintf(first, sizeof first,
                " T%d : %g MHz - %g MHz,     T%d : %g MHz - %g MHz,\r"
                " T%d : %g MHz - %g MHz,     T%d : %g MHz - %g MHz,\r"
                "     Press any key for more...",
                m[0].type, m[0].lower, m[0].upper, m[1].type, m[1].lower, m[1].upper, m[2].type,
                m[2].lower, m[2].upper, m[3].type, m[3].lower, m[3].upper);
  std::snprintf(second, sizeof second,
                " T%d : %g MHz - %g MHz,     T%d : %g MHz - %g MHz,\r"
                " T%d : %g MHz - %g MHz,     T%d : %g MHz - %g MHz,\r"
                " T%d : %g MHz - %g MHz,     T%d : %g MHz - %g MHz.",
                m[4].type, m[4].lower, m[4].upper, m[5].type, m[5].lower, m[5].upper, m[6].type,
                m[6].lower, m[6].upper, m[7].type, m[7].lower, m[7].upper, m[8].type, m[8].lower,
                m[8].upper, m[9].type, m[9].lower, m[9].upper);
  return two_page_help(form, first, second);
}

}  // namespace

int16_t fld_help_f(Form* form) { return kept_help(help_screen(form, "Enter 'Y'  or  'N'")); }

int16_t fld_help_1(Form* form) {
  return between(form, numbering::number_prefix.lo, numbering::number_prefix.hi);
}

int16_t fld_help_4(Form* form) {
  return between(form, numbering::fleet_number.lo, numbering::fleet_number.hi);
}

// The highest individual numbers of both bands.
int16_t fld_help_8(Form* form) {
  const int room = room_above(fleet_word(set_of(form), fleet_field::fleet_number));
  return kept_help(help_screen(form,
                               "The upper limit can either range between  %d and %d or %d and %d",
                               numbering::indiv_two.lo, band_top(numbering::indiv_two, room),
                               numbering::indiv_three.lo, band_top(numbering::indiv_three, room)));
}

// The fleet numbers left for a group fleet: those below the own fleet number F and
// above E, the last fleet number the own fleet's idents reach. Of the three cases
// (F the first fleet, E the last, fleets on both sides) the last that holds gives
// the text.
int16_t fld_help_5(Form* form) {
  const int f = fleet_word(set_of(form), fleet_field::fleet_number);
  const int e =
      f + (fleet_word(set_of(form), fleet_field::highest_indiv) - fleet_word(set_of(form), fleet_field::lowest_indiv) + 1) / 2;
  const int first = numbering::fleet_number.lo, last = numbering::fleet_number.hi;
  if (f > first && e < last)
    return kept_help(help_screen(form,
                                 "Enter a number between %d and %d or between %d and %d or nothing",
                                 first, f - 1, e + 1, last));
  if (e == last)
    return kept_help(
        help_screen(form, "Enter a number between %d and %d or nothing", first, f - 1));
  if (f == first)
    return kept_help(help_screen(form, "Enter a number between %d and %d or nothing", e + 1, last));
  return 0;  // no fleet number fits: no help window
}

// As for the individual numbers, from the group fleet's base ident.
int16_t fld_help_9(Form* form) {
  const int16_t group_fleet = fleet_word(set_of(form), fleet_field::group_number);
  if (group_fleet == 0) return kept_help(help_screen(form, "No entry permitted"));
  const int room = room_above(group_fleet);
  return kept_help(help_screen(form,
                               "The upper limit can either be between  %d and %d or %d and %d",
                               numbering::group_two.lo, band_top(numbering::group_two, room),
                               numbering::group_three.lo, band_top(numbering::group_three, room)));
}

int16_t fld_help_13(Form* form) {
  return kept_help(help_screen(form, "Enter a number between %d and %d  or leave blank",
                               dialled_indiv_low(form),
                               fleet_word(set_of(form), fleet_field::highest_indiv)));
}

int16_t fld_help_19_a(Form* form) {
  return kept_help(help_screen(
      form, "Enter a character: 'R' for a regional network, 'N' for a national network"));
}

int16_t fld_help_19_b(Form* form) {
  const limits national = numbering::network_kinds[0].identity;
  const limits regional = numbering::network_kinds[1].identity;
  return kept_help(
      help_screen(form,
                  "   The identity code for a regional network is a number between  %d and %3d\r"
                  "                     for a national network    a number between  %d and %3d",
                  regional.lo, regional.hi, national.lo, national.hi));
}

int16_t fld_help_17(Form* form) {
  const limits l = field_lengths(form);
  return kept_help(
      help_screen(form, "Enter a zone field length between  %d to %d bits", l.lo, l.hi));
}

int16_t fld_help_18(Form* form) {
  const limits l = field_lengths(form);
  return kept_help(
      help_screen(form, "Enter an area field length between  %d to %d bits", l.lo, l.hi));
}

int16_t fld_help_40(Form* form) {
  return kept_help(help_screen(form, "The information code is a number between  %d and %d",
                               field_limits::rqr_value.lo, field_limits::rqr_value.hi));
}

int16_t fld_help_96(Form* form) {
  return kept_help(help_screen(form, "Enter a number between %d and %d",
                               field_limits::message_count.lo, field_limits::message_count.hi));
}

int16_t fld_help_101(Form* form) {
  return kept_help(help_screen(form, "Enter a number between %d and %d",
                               field_limits::call_time_units.lo, field_limits::call_time_units.hi));
}

int16_t fld_help_103(Form* form) {
  return kept_help(help_screen(form, "Does the Network support the ACKB facility ? (Y or N)"));
}

int16_t fld_help_23(Form* form) {
  return kept_help(help_screen(form, "Enter a channel number between  %d and %d",
                               numbering::network_channels.lo, numbering::network_channels.hi));
}

int16_t fld_help_24(Form* form) {
  return kept_help(help_screen(form, "Enter a channel number between  %d and %d",
                               lowest_channel(form), numbering::network_channels.hi));
}

int16_t fld_help_107(Form* form) {
  static_assert(field_limits::revalidation_time.step == 2, "the text asks for an even number");
  return kept_help(help_screen(form, "Enter an even number between %d and %d",
                               field_limits::revalidation_time.lo,
                               field_limits::revalidation_time.hi));
}

// Block 1 starts at the network's lowest channel, a later block above the highest
// channel of the block before.
int16_t fld_help_25_a(Form* form) {
  using netwk2_field::hunt_blocks;
  const bool first = current_entry(form, hunt_blocks) == 0;
  return range_help(form,
                    first
                        ? lowest_channel(form)
                        : entry_word(form, hunt_blocks, -1, netwk2_field::hunt_block::highest) + 1,
                    highest_channel(form));
}

int16_t fld_help_25_b(Form* form) {
  return range_help(
      form, entry_word(form, netwk2_field::hunt_blocks, 0, netwk2_field::hunt_block::lowest),
      highest_channel(form));
}

// A type needs a channel number on the entry before; the first entry has none.
int16_t fld_help_21_a(Form* form) {
  using netwk_field::normal_hunt;
  if (current_entry(form, normal_hunt) != 0 &&
      entry_word(form, normal_hunt, -1, netwk_field::hunt_channel::channel) == 0)
    return kept_help(help_screen(form, "%s", contiguous));
  return kept_help(
      help_screen(form, "Enter 'C' for a continous channel, 'T' for a time shared channel"));
}

int16_t fld_help_21_b(Form* form) {
  if (char_at(set_of(form), entry_place(form, netwk_field::normal_hunt, 0,
                                        netwk_field::hunt_channel::type)) == '\0')
    return kept_help(help_screen(form, "%s", contiguous));
  return kept_help(help_screen(form, "Enter a channel number between  %d and %d",
                               lowest_channel(form), highest_channel(form)));
}

int16_t fld_help_53(Form* form) {
  return kept_help(
      help_screen(form,
                  " Enter a time between  %d and %d seconds in steps of %d seconds to specify:\r"
                  " the 'random access timeout'",
                  field_limits::tc.lo, field_limits::tc.hi, field_limits::tc.step));
}

int16_t fld_help_54(Form* form) {
  return kept_help(
      help_screen(form,
                  " Enter a time between  %d and %d minutes in steps of %d minutes to specify:\r"
                  " the 'registartion record timeout'",
                  field_limits::td.lo, field_limits::td.hi, field_limits::td.step));
}

int16_t fld_help_55(Form* form) {
  return kept_help(
      help_screen(form,
                  " Enter a time between  %d and %d seconds in steps of %d seconds to specify:\r"
                  " 'further signalling timeout' ",
                  field_limits::tj_tt.lo, field_limits::tj_tt.hi, field_limits::tj_tt.step));
}

int16_t fld_help_56(Form* form) {
  return kept_help(help_screen(form,
                               " Enter a time between  %d and %d seconds to specify:\r"
                               " the 'traffic channel timeout' ",
                               field_limits::tn_ts.lo, field_limits::tn_ts.hi));
}

int16_t fld_help_57(Form* form) {
  return kept_help(help_screen(form,
                               " Enter a time between  %d and %d seconds to specify:\r"
                               " the 'delay before leaving a control channel' ",
                               field_limits::tn_ts.lo, field_limits::tn_ts.hi));
}

int16_t fld_help_58(Form* form) {
  return kept_help(
      help_screen(form,
                  " Enter a time between  %d and %d seconds in steps of %d seconds to specify:\r"
                  " 'maximum item duration' ",
                  field_limits::tj_tt.lo, field_limits::tj_tt.hi, field_limits::tj_tt.step));
}

int16_t fld_help_t(Form* form) {
  return between(form, field_limits::ta_to_tw.lo, field_limits::ta_to_tw.hi);
}

int16_t fld_help_47(Form* form) {
  return kept_help(
      help_screen(form,
                  " Enter a number between  %d and %d in steps of %d to specify:\r"
                  " the 'maximum TSC response delay to unsolicited traffic channel messages' ",
                  field_limits::nt.lo, field_limits::nt.hi, field_limits::nt.step));
}

int16_t fld_help_71(Form* form) {
  return kept_help(help_screen(form,
                               " Enter a time between  %d and %d seconds to specify:\r"
                               " the 'default call time limit' or %d for disabled",
                               numbering::call_time_limit.lo, numbering::call_time_limit.hi,
                               call_time_off));
}

int16_t fld_help_45(Form* form) {
  return error_parameter_help(form, "size of error check sample prior to confirmation");
}

int16_t fld_help_46(Form* form) {
  return kept_help(help_screen(form,
                               "Enter a number between  %d and %d to specify:\r"
                               "'Size of error check sample after confirmation'",
                               field_limits::error_parameter.lo, field_limits::error_parameter.hi));
}

int16_t fld_help_48(Form* form) {
  return kept_help(
      help_screen(form,
                  " Enter a number between  %d and %d to specify:\r"
                  " 'the number of consecutive CCSCs to select a value of SYS for verification'",
                  field_limits::nv.lo, field_limits::nv.hi));
}

int16_t fld_help_49(Form* form) {
  return error_parameter_help(form, "error codwords limit prior to confirmation");
}

int16_t fld_help_50(Form* form) {
  return error_parameter_help(form, "error codwords limit after confirmation");
}

int16_t fld_help_51(Form* form) {
  return error_parameter_help(form, "number of samples for error checking prior to confirmation");
}

int16_t fld_help_52(Form* form) {
  return error_parameter_help(form, "number of samples for error checking after confirmation");
}

int16_t fld_help_n(Form* form) {
  return between(form, field_limits::error_parameter.lo, field_limits::error_parameter.hi);
}

int16_t fld_help_87(Form* form) {
  return kept_help(help_screen(form, "Usually 12.5 kHz but dependent on Trunking System"));
}

// Block 1 starts at the network's lowest channel, a later block at the end channel
// of the block before.
int16_t fld_help_86_a(Form* form) {
  using netwk_field::channel_blocks;
  const bool first = current_entry(form, channel_blocks) == 0;
  return channel_between(
      form,
      first ? lowest_channel(form)
            : entry_word(form, channel_blocks, -1, netwk_field::channel_block::last_channel),
      highest_channel(form));
}

int16_t fld_help_86_b(Form* form) {
  return channel_between(
      form,
      entry_word(form, netwk_field::channel_blocks, 0, netwk_field::channel_block::first_channel),
      highest_channel(form));
}

int16_t fld_help_86_c(Form* form) {
  const model_spec* m = stored_model(form);
  if (!m) return radio_type_list(form);
  return kept_help(
      help_screen(form,
                  " Enter a multiple of %g kHz between %g MHz and %g MHz for T%d radios,\r"
                  " Frequency entered must not be overlapped with that of the preceeding\r"
                  " blocks.",
                  m->step, m->lower, m->upper, m->type));
}

// With no radio type identified there is no band to name: the list of types, as
// the receive frequency shows it.
int16_t fld_help_86_d(Form* form) {
  const model_spec* m = stored_model(form);
  if (!m) return radio_type_list(form);
  return kept_help(
      help_screen(form,
                  " Enter a multiple of %g kHz between %g MHz and %g MHz for T%d radios.\r"
                  " Frequency entered must not be overlapped with that of the preceeding\r"
                  " blocks.",
                  m->step, m->lower, m->upper, m->type));
}
