# The include wall between the folders. A file of a folder may include headers
# ("folder/name.h") of its own folder and of the folders it links to, nothing
# else: rp_scan_includes refuses any other include, naming the file and the
# header. The folders whose headers the folder's own headers include are the
# ones whose types pass through it; rp_library links those publicly and the rest
# privately, so that a folder above sees no more than it links to itself.
#
# Run as a script, it scans one folder:
#   cmake -DRP_SCAN_DIR=dir -DRP_SCAN_FOLDER=name -DRP_SCAN_LINKS="a;b" -P include_scan.cmake
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.20)
endif()

# rp_scan_includes(dir folder links public_out): scans the C++ files under dir,
# the folder named folder that links to the folders links.
function(rp_scan_includes dir folder links public_out)
  file(GLOB_RECURSE files ${dir}/*.cpp ${dir}/*.h)
  set(public)
  set(breaches)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+/")
    file(RELATIVE_PATH shown ${dir} ${file})
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"(([^/\"]+)/[^\"]*)\".*" "\\1;\\2" include "${line}")
      list(GET include 0 header)
      list(GET include 1 used)
      if(used STREQUAL folder)
        continue()
      endif()
      if(NOT used IN_LIST links)
        string(APPEND breaches "\n  ${folder}/${shown} includes \"${header}\", but ${folder}/ does not link to ${used}/")
      elseif(file MATCHES "\\.h$")
        list(APPEND public ${used})
      endif()
    endforeach()
  endforeach()
  if(breaches)
    message(FATAL_ERROR "A folder includes headers of a folder it does not link to:${breaches}")
  endif()
  list(REMOVE_DUPLICATES public)
  set(${public_out} ${public} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED RP_SCAN_DIR)
  rp_scan_includes(${RP_SCAN_DIR} ${RP_SCAN_FOLDER} "${RP_SCAN_LINKS}" public)
  message(STATUS "public: ${public}")
endif()
