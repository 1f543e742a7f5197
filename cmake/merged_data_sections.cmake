# The linker's own default script for this target, with the contents of .CRT
# (the runtime's tables of initializers, thread data initializers and TLS
# callbacks) and .tls (the thread data template) laid into .data. Each holds
# a few dozen bytes, and as a section of its own takes a whole 512-byte block
# of the file. The tables keep their order and bounding symbols, and the
# thread data stays one block between its start and end symbols, which is
# all the loader and the runtime's start code read.
#
# The DWARF unwind tables (.eh_frame) are dropped: only the runtime's own
# start-up objects carry them (the launcher is built without unwind tables
# and without exceptions), no unwinder is linked in to read them, and the
# start code hands them to one only when a libgcc DLL is already loaded in
# the process, with their start then resolving to null, which that
# registration skips. For x86 they took five blocks of the file.
# Puts text right after the anchor in the script held by the variable named
# var; what names the anchor's statement in the error when there is none.
function(_tavo_insert_after var anchor text what linker)
  string(FIND "${${var}}" "${anchor}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no ${what} in the default link script of ${linker}")
  endif()
  string(REPLACE "${anchor}" "${anchor}${text}" result "${${var}}")
  set(${var} "${result}" PARENT_SCOPE)
endfunction()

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
  foreach(section CRT tls eh_frame)
    if(NOT script MATCHES "\n  \\.${section} BLOCK\\(__section_alignment__\\) :[ \n]*{([^}]*)}")
      message(FATAL_ERROR "no .${section} section in the default link script of ${linker}")
    endif()
    set(body_${section} "${CMAKE_MATCH_1}")
    string(REPLACE "${CMAKE_MATCH_0}" "" script "${script}")
  endforeach()
  _tavo_insert_after(script "\n  /DISCARD/ :\n  {\n" "    *(.eh_frame*)\n" "/DISCARD/ statement" ${linker})
  # x86-64: the unwind data that the function table (.pdata) points to is
  # read-only data, and goes into .rdata, as other linkers lay it out: as a
  # section of its own it took a whole block for less than 400 bytes. The
  # function table itself stays a section of its own, which the image's
  # exception directory names.
  if(script MATCHES "\n  \\.xdata BLOCK\\(__section_alignment__\\) :[ \n]*{([^}]*)}")
    set(body_xdata "${CMAKE_MATCH_1}")
    string(REPLACE "${CMAKE_MATCH_0}" "" script "${script}")
    _tavo_insert_after(script "\n    *(.rdata)\n" "${body_xdata}" ".rdata section" ${linker})
  endif()
  _tavo_insert_after(script "KEEP(*(.jcr))"
    "\n    . = ALIGN(8);${body_CRT}    KEEP (*(SORT(.CRT$XD*)))  /* thread data initializers */\n    . = ALIGN(8);${body_tls}"
    ".data section" ${linker})
  file(WRITE ${output} "${script}")
endfunction()
