# Writes the C++ source that holds docs/manual.txt, the text of the help
# window (and of the Chinese manual page), as one UTF-8 string.
#   cmake -DINPUT=docs/manual.txt -DOUTPUT=manual_text.cpp -P manual_text.cmake
file(READ "${INPUT}" text)
string(FIND "${text}" ")manual\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} must not hold the text )manual\"")
endif()
file(WRITE "${OUTPUT}.tmp"
  "// Generated from docs/manual.txt by src/app/manual_text.cmake; do not edit.\n"
  "#include \"app/help_window.h\"\n\n"
  "namespace velmora::app {\n\n"
  "std::string_view ManualText() {\n"
  "    return R\"manual(${text})manual\";\n"
  "}\n\n"
  "}  // namespace velmora::app\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
