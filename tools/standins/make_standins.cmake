# cmake -DJAVAC= -DJAR= -DSRC= -DWORK= -DDST= -DFRAMEWORK_RES= -P make_standins.cmake
include("${SRC}/names.cmake")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed: ${_out}${_err}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/android" "${WORK}/runtime" "${WORK}/gen" "${WORK}/placeholder")

# android.jar: the framework's resource table plus our stub classes.
file(GLOB_RECURSE _android "${SRC}/android/*.java")
run("${JAVAC}" -encoding UTF-8 --release 8 -nowarn -d "${WORK}/android" ${_android})
set(_platform "${DST}/sdk/platforms/android-2.2")
file(MAKE_DIRECTORY "${_platform}")
# Only the manifest and the resource table of the framework, compressed: what aapt -I reads.
file(MAKE_DIRECTORY "${WORK}/framework")
execute_process(COMMAND "${JAR}" xf "${FRAMEWORK_RES}" AndroidManifest.xml resources.arsc
  WORKING_DIRECTORY "${WORK}/framework" RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cannot read ${FRAMEWORK_RES}")
endif()
file(REMOVE "${_platform}/android.jar")
run("${JAR}" cfM "${_platform}/android.jar" -C "${WORK}/framework" AndroidManifest.xml
    -C "${WORK}/framework" resources.arsc -C "${WORK}/android" android)

# QivRuntime.jar: the runtime classes and one package per component kind.
foreach(_k RANGE 1 96)
  file(MAKE_DIRECTORY "${WORK}/gen/com/qiv/runtime/components/impl/android/n${_k}")
  file(WRITE "${WORK}/gen/com/qiv/runtime/components/impl/android/n${_k}/Component.java"
    "package com.qiv.runtime.components.impl.android.n${_k};\n\n/** Stand-in of the classes of component kind ${_k}. */\npublic final class Component {}\n")
endforeach()
file(GLOB_RECURSE _runtime "${SRC}/java/*.java" "${WORK}/gen/*.java")
run("${JAVAC}" -encoding UTF-8 --release 8 -nowarn -classpath "${WORK}/android" -d "${WORK}/runtime" ${_runtime})
set(_ext "${DST}/JDK6/jre/lib/ext")
file(MAKE_DIRECTORY "${_ext}" "${DST}/resource")
file(REMOVE "${_ext}/QivRuntime.jar")
run("${JAR}" cf "${_ext}/QivRuntime.jar" -C "${WORK}/runtime" com)
# The program folder's own main activity, which replaces the library's for most projects, and
# the application class the IDE writes for the push service.
file(COPY_FILE "${WORK}/runtime/com/qiv/runtime/android/mainActivity.class" "${DST}/resource/mainActivity.class")
file(COPY_FILE "${WORK}/runtime/com/qiv/runtime/android/Zoravororudiru.class" "${DST}/resource/Zoravororudiru.class")

# Placeholders: a jar and a ZIP archive that say what they are.
file(WRITE "${WORK}/placeholder/qiv-standin.txt" "Placeholder shipped with Qiv in place of an outside SDK file.\n")
run("${JAR}" cf "${WORK}/placeholder.jar" -C "${WORK}/placeholder" qiv-standin.txt)
run("${JAR}" cfM "${WORK}/placeholder.zip" -C "${WORK}/placeholder" qiv-standin.txt)
# A jar with a folder under jars/ also holds stub classes of the SDK classes that code the IDE
# generates compiles against (the WeChat entry activities); the others hold only the note.
foreach(_n IN LISTS QIV_EXTENSION_JARS)
  file(GLOB_RECURSE _stubs "${SRC}/jars/${_n}/*.java")
  if(_stubs)
    file(MAKE_DIRECTORY "${WORK}/jars/${_n}")
    run("${JAVAC}" -encoding UTF-8 --release 8 -nowarn -classpath "${WORK}/android" -d "${WORK}/jars/${_n}" ${_stubs})
    file(REMOVE "${_ext}/${_n}")
    run("${JAR}" cf "${_ext}/${_n}" -C "${WORK}/placeholder" qiv-standin.txt -C "${WORK}/jars/${_n}" com)
  else()
    file(COPY_FILE "${WORK}/placeholder.jar" "${_ext}/${_n}")
  endif()
endforeach()
foreach(_n IN LISTS QIV_RESOURCE_ARCHIVES)
  file(COPY_FILE "${WORK}/placeholder.zip" "${DST}/resource/${_n}")
endforeach()
file(COPY_FILE "${WORK}/placeholder.jar" "${DST}/resource/dex.jar")
foreach(_n IN LISTS QIV_RESOURCE_FILES)
  file(WRITE "${DST}/resource/${_n}" "placeholder\n")
endforeach()
foreach(_n IN LISTS QIV_PROGRAM_FOLDER_FILES)
  file(WRITE "${DST}/${_n}" "placeholder\n")
endforeach()
