# The linker's own default script for this target, with the contents of .CRT
# (the runtime's tables of initializers, thread data initializers and TLS
# callbacks) and .tls (the thread data template) laid into .data. Each holds
# a few dozen bytes, and as a section of its own takes a whole 512-byte block
# of the file. The tables keep their order and bounding symbols, and the
# thread data stays one block between its start and end symbols, which is
# all the loader and the runtime's start code read.
function(tavo_merged_data_script linker output)
  execute_process(COMMAND ${linker} --verbose OUTPUT_VARIABLE verbose RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${linker} --verbose failed")
  endif()
  # The script is the text between two lines of "=".
  set(rule "\n==================================================")
  string(FIND "${verbose}" "${rule}" first)
  string(FIND "${verbose}" "${rule}" last REVERSE)
  if(first EQUAL last)
    message(FATAL_ERROR "no link script in the output of ${linker} --verbose")
  endif()
  string(LENGTH "${rule}" length)
  math(EXPR begin "${first} + ${length}")
  math(EXPR count "${last} - ${begin}")
  string(SUBSTRING "${verbose}" ${begin} ${count} script)
  foreach(section CRT tls)
    if(NOT script MATCHES "\n  \\.${section} BLOCK\\(__section_alignment__\\) :[ \n]*{([^}]*)}")
      message(FATAL_ERROR "no .${section} section in the default link script of ${linker}")
    endif()
    set(body_${section} "${CMAKE_MATCH_1}")
    string(REPLACE "${CMAKE_MATCH_0}" "" script "${script}")
  endforeach()
  set(anchor "KEEP(*(.jcr))")
  string(FIND "${script}" "${anchor}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no .data section in the default link script of ${linker}")
  endif()
  string(REPLACE "${anchor}" "${anchor}\n    . = ALIGN(8);${body_CRT}    KEEP (*(SORT(.CRT$XD*)))  /* thread data initializers */\n    . = ALIGN(8);${body_tls}" script "${script}")
  file(WRITE ${output} "${script}")
endfunction()
