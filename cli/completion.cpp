#include "cli/completion.h"

#include <sstream>

#include "cli/commands.h"

namespace cli {

namespace {

// The options before the command, as command_line.cpp adds them.
constexpr char global_options[] = "--config --help --version";

// The option names of an argument: "-o,--output" gives "-o --output".
std::string spelled(const char* names) {
  std::string text = names;
  for (char& c : text)
    if (c == ',') c = ' ';
  return text;
}

// What the script offers after an option that takes a value of this kind: an
// empty list leaves it to bash's filename completion.
const char* offer(value_kind kind) {
  switch (kind) {
    case value_kind::file: return "return";
    case value_kind::port: return "_radioprog_ports; return";
    case value_kind::number:
    case value_kind::date:
    case value_kind::run_id: return "COMPREPLY=(); compopt +o default 2>/dev/null; return";
  }
  return "return";
}

void add_command_case(std::ostringstream& out, const command_row& row) {
  std::string options = "-h --help", values;
  bool has_words = false;
  for (const arg_row& arg : row.args) {
    if (!arg.names) break;
    if (arg.names[0] != '-') {
      has_words = true;
      continue;
    }
    options += " " + spelled(arg.names);
    if (arg.kind == arg_kind::flag) continue;
    std::string patterns = spelled(arg.names);
    for (char& c : patterns)
      if (c == ' ') c = '|';
    values += "        " + patterns + ") " + offer(arg.value) + " ;;\n";
  }
  out << "    " << row.name << ")\n";
  if (!values.empty()) out << "      case $prev in\n" << values << "      esac\n";
  out << "      if [[ $cur == -* ]]; then\n"
      << "        COMPREPLY=($(compgen -W \"" << options << "\" -- \"$cur\"))\n";
  if (!has_words) out << "      else\n        compopt +o default 2>/dev/null\n";
  out << "      fi\n      ;;\n";
}

}  // namespace

std::string bash_completion() {
  std::ostringstream out;
  std::string names;
  for (const command_row* row : command_table())
    names += std::string(names.empty() ? "" : " ") + row->name;
  out << "# bash completion for radioprog, made from its command table\n"
         "_radioprog_ports() {\n"
         "  local devices=$(compgen -G '/dev/serial/by-id/*'; compgen -G '/dev/tty[SUA]*')\n"
         "  COMPREPLY=($(compgen -W \"com1 com2 $devices\" -- \"$cur\"))\n"
         "}\n"
         "_radioprog() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "  local i command=\n"
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    case ${COMP_WORDS[i]} in\n"
         "      --config) ((i++)) ;;\n"
         "      -*) ;;\n"
         "      *) command=${COMP_WORDS[i]}; break ;;\n"
         "    esac\n"
         "  done\n"
         "  case $command in\n"
         "    \"\")\n"
         "      [[ $prev == --config ]] && return\n"
         "      COMPREPLY=($(compgen -W \""
      << names << " " << global_options
      << "\" -- \"$cur\"))\n"
         "      ;;\n";
  for (const command_row* row : command_table()) add_command_case(out, *row);
  out << "  esac\n"
         "}\n"
         "complete -o default -F _radioprog radioprog\n";
  return out.str();
}

}  // namespace cli
