# Writes the Chinese manual page velmora(1) from docs/manual.txt, the same
# text the help window shows: "# " lines become sections, "- " lines list
# items, other lines paragraphs.
#   cmake -DINPUT=docs/manual.txt -DOUTPUT=velmora.zh_CN.1 -DVERSION=x.y -P manual_page.cmake
file(STRINGS "${INPUT}" lines ENCODING UTF-8)
set(page ".TH VELMORA 1 \"\" \"Velmora ${VERSION}\" \"用户命令\"\n")
string(APPEND page ".ad l\n.SH 名称\nvelmora \\- 依生辰八字、五行与笔画数理为企业起名\n")
string(APPEND page ".SH 概要\n.B velmora\n")
foreach(line IN LISTS lines)
  string(REPLACE "\\" "\\e" line "${line}")
  if(line MATCHES "^# (.*)")
    string(APPEND page ".SH ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^- (.*)")
    string(APPEND page ".IP \\(bu 2\n\\&${CMAKE_MATCH_1}\n")
  elseif(NOT line STREQUAL "")
    string(APPEND page ".PP\n\\&${line}\n")
  endif()
endforeach()
string(APPEND page ".SH 参见\n.BR velmora-cli (1)\n")
file(WRITE "${OUTPUT}" "${page}")
