# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when code outside numbers/ turns numbers into text or text into
# numbers on its own: printf-style formatting, std::stoi and its kin,
# from_chars, QString::number, toDouble or toFloat, or a QString::arg with a
# format character. Those follow the C or the Qt locale, or another form
# than the program's; numbers/ has one function for each form it needs.
cmake_policy(SET CMP0007 NEW)
file(GLOB_RECURSE sources "${SRC}/*.h" "${SRC}/*.cpp")
set(rules
    "(^|[^A-Za-z_])(std::)?(s|sn|f|v|vs|vsn|vf)?printf[ \t]*\\("
    "std::sto(i|l|ul|ll|ull|f|d|ld)[ \t]*\\("
    "from_chars"
    "QString::number[ \t]*\\("
    "\\.to(Double|Float)[ \t]*\\("
    "\\.arg\\([^;]*'[fFgGeE]'")
set(failures "")
foreach(file IN LISTS sources)
  file(RELATIVE_PATH rel "${SRC}" "${file}")
  if(rel MATCHES "^numbers/")
    continue()
  endif()
  # One list element per line: semicolons and brackets, which a CMake list
  # treats as its own, are taken out first.
  file(READ "${file}" content)
  string(REPLACE ";" "<semicolon>" content "${content}")
  string(REPLACE "[" "<" content "${content}")
  string(REPLACE "]" ">" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    # What a comment says about these functions is no use of them.
    string(REGEX REPLACE "//.*$" "" code "${line}")
    foreach(rule IN LISTS rules)
      if(code MATCHES "${rule}")
        string(STRIP "${code}" shown)
        string(REPLACE "<semicolon>" "," shown "${shown}")
        list(APPEND failures "${rel}:${number}: ${shown}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Numbers turned into text or read outside numbers/:\n  ${text}")
endif()
