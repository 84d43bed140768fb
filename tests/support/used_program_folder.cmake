# cmake -DFROM=build/Qiv -DTO=build/used_program_folder -DCONFIG=data/program/config.ini -P used_program_folder.cmake
# Makes TO/Qiv: a copy of the built program folder as a user leaves it after using the program:
# config.ini with a release build chosen, auto-save on, recent projects, the build and output
# menus' ticks and the panes changed; a style of its own; a workspace with the left-overs of
# ended instances; an example saved over with another project. The programs themselves are
# links to the built ones.
set(_to "${TO}/Qiv")
file(REMOVE_RECURSE "${TO}")
file(MAKE_DIRECTORY "${_to}" "${TO}/projects")
file(GLOB _entries RELATIVE "${FROM}" "${FROM}/*")
foreach(_e IN LISTS _entries)
  if(_e STREQUAL "workspace" OR _e STREQUAL "config.ini" OR _e STREQUAL "style.dat")
    continue()
  elseif(_e STREQUAL "Qiv" OR _e STREQUAL "libsmith")
    file(CREATE_LINK "${FROM}/${_e}" "${_to}/${_e}" SYMBOLIC)
  else()
    file(COPY "${FROM}/${_e}" DESTINATION "${_to}")
  endif()
endforeach()

file(COPY_FILE "${FROM}/examples/初级例程/你好世界.qiv" "${TO}/projects/最近.qiv")
file(COPY_FILE "${FROM}/examples/中级例程/窗口与模块.qiv" "${_to}/examples/初级例程/你好世界.qiv")

# The shipped settings (CONFIG, as UTF-8) with what the user changed.
file(READ "${CONFIG}" _shipped)
file(WRITE "${TO}/config.utf8" "${_shipped}\n"
"[编译]\r\n编译方式=1\r\n"
"[自动保存]\r\n保存周期=2\r\n"
"[最近打开]\r\n记录1=${TO}/projects/最近.qiv\r\n记录2=${TO}/projects/不在了.qiv\r\n"
"[编译后打开APK位置]\r\n开启=假\r\n"
"[编译后自动加密APK]\r\n开启=假\r\n"
"[输出内容]\r\n输出方式=2\r\n"
"[尺寸位置]\r\n属性区宽度=320\r\n组件区宽度=90\r\n输出区高度=300\r\n属性区可视=假\r\n组件区可视=假\r\n输出区可视=假\r\n"
"[模拟器路径]\r\n路径=${TO}/no-emulator\r\n")
file(WRITE "${TO}/style.utf8" "[风格配置]\r\n字体大小=30\r\n背景颜色=0\r\n字体颜色=16777215\r\n")
foreach(_file config.ini style.dat)
  get_filename_component(_stem "${_file}" NAME_WE)
  execute_process(COMMAND iconv -f UTF-8 -t CP936 "${TO}/${_stem}.utf8" OUTPUT_FILE "${_to}/${_file}" RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "cannot write ${_file} as GBK")
  endif()
endforeach()

# Left-overs of instances that ended without clearing up.
file(MAKE_DIRECTORY "${_to}/workspace/.instances" "${_to}/workspace/.owners" "${_to}/workspace/20200101080000/res")
file(WRITE "${_to}/workspace/.instances/99999.lock" "")
file(WRITE "${_to}/workspace/.owners/20200101080000.lock" "")
file(WRITE "${_to}/workspace/20200101080000/工程.ini" "")
