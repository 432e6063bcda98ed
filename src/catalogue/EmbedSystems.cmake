# SPDX-License-Identifier: GPL-3.0-or-later
# Writes OUTPUT, a C++ source holding the texts of the FILES (paths joined
# by "|") as the built-in track systems.
string(REPLACE "|" ";" FILES "${FILES}")
set(body "")
set(entries "")
set(n 0)
foreach(path IN LISTS FILES)
  file(READ "${path}" text)
  get_filename_component(name "${path}" NAME)
  # A raw string cannot hold its own end marker; system files never do.
  string(FIND "${text}" ")system\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${path} holds the text )system\"")
  endif()
  string(APPEND body "constexpr char text${n}[] = R\"system(${text})system\";\n")
  string(APPEND entries "    {\"${name}\", {text${n}, sizeof text${n} - 1}},\n")
  math(EXPR n "${n} + 1")
endforeach()
file(WRITE "${OUTPUT}.new"
  "// Made by EmbedSystems.cmake from the system files; edit those instead.\n"
  "#include \"catalogue/BuiltInSystems.h\"\n\n"
  "#include <array>\n\n"
  "namespace pellorin {\nnamespace {\n\n"
  "${body}\n"
  "constexpr std::array<BuiltInSystem, ${n}> systems{{\n${entries}}};\n\n"
  "} // namespace\n\n"
  "std::span<const BuiltInSystem> builtInSystems() {\n    return systems;\n}\n\n"
  "} // namespace pellorin\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
