# SPDX-License-Identifier: GPL-3.0-or-later
# CMake's own NSIS installer script, edited into the game's installer: a Unicode program, so that
# the Russian texts survive whatever code page the machine has, with Russian as its only
# language, whatever the system's is; Russian texts where CMake's are English or read wrongly
# with the game's name in them; no uninstaller in the Start menu; the registry left as it was
# found after uninstalling. Like the game it is a 32-bit program, which runs on every Windows
# from 7 on.
#
# Included from Windows.cmake, or run on its own (as its test does):
#   cmake -DNSIS_TEMPLATE=IN -DNSIS_OUTPUT=OUT -DWINDOWS_BITS=32|64 -DVENDOR=NAME \
#         -P cmake/WindowsInstaller.cmake
#
# Every edit must find what it replaces as many times as it expects: a CMake release whose
# template has changed stops the build here, instead of making an English or ANSI installer
# unnoticed.

file(READ "${NSIS_TEMPLATE}" nsis)

function(hanoi_nsis_replace count find replace)
    string(LENGTH "${nsis}" length)
    string(REPLACE "${find}" "" without "${nsis}")
    string(LENGTH "${without}" length_without)
    string(LENGTH "${find}" length_find)
    math(EXPR found "(${length} - ${length_without}) / ${length_find}")
    if(NOT found EQUAL count)
        message(FATAL_ERROR "The NSIS template ${NSIS_TEMPLATE} has ${found} times, not "
            "${count}, the text:\n${find}\nThe installer's edits in ${CMAKE_CURRENT_LIST_FILE} "
            "need to follow it.")
    endif()
    string(REPLACE "${find}" "${replace}" nsis "${nsis}")
    set(nsis "${nsis}" PARENT_SCOPE)
endfunction()

# Russian alone: the template names some sixty languages, English first, which would be the
# installer's language on any system not set to one of the others.
string(REGEX MATCH "(  !insertmacro MUI_LANGUAGE \"[A-Za-z]+\"[^\n]*\n)+" language_block "${nsis}")
string(REGEX MATCHALL "MUI_LANGUAGE" languages "${language_block}")
list(LENGTH languages language_count)
string(FIND "${language_block}" "MUI_LANGUAGE \"Russian\"" russian)
if(language_count LESS 2 OR russian EQUAL -1)
    message(FATAL_ERROR "The NSIS template ${NSIS_TEMPLATE} has no list of languages with "
        "Russian in it to replace with Russian alone")
endif()
hanoi_nsis_replace(1 "${language_block}" "  !insertmacro MUI_LANGUAGE \"Russian\"\n")

if(WINDOWS_BITS EQUAL 64)
    hanoi_nsis_replace(1 "  !define VERSION" "  Target amd64-unicode\n  !define VERSION")
else()
    hanoi_nsis_replace(1 "  !define VERSION" "  Unicode true\n  !define VERSION")
endif()

# NSIS's Russian texts put the installer's name after «установки», «удаления», «файлов»: it is
# given in the genitive, and the few texts that need another case are given whole. The welcome
# page's text goes into an InstallOptions file, where a line break is written \r\n. The Start
# menu folder keeps the game's own name.
hanoi_nsis_replace(1 "  Name \"@CPACK_NSIS_PACKAGE_NAME@\"\n"
    "  Name \"программы «@CPACK_NSIS_PACKAGE_NAME@»\"\n")
hanoi_nsis_replace(1 "@CPACK_NSIS_DEFINES@\n" [=[@CPACK_NSIS_DEFINES@
  !define MUI_WELCOMEPAGE_TEXT "Эта программа установит на компьютер игру «@CPACK_NSIS_PACKAGE_NAME@» для уроков информатики.\r\n\r\n$_CLICK"
  !define MUI_DIRECTORYPAGE_TEXT_TOP "Игра «@CPACK_NSIS_PACKAGE_NAME@» будет установлена в указанную папку. Чтобы установить её в другую папку, нажмите кнопку «Обзор» и выберите папку. $_CLICK"
  !define MUI_STARTMENUPAGE_DEFAULTFOLDER "@CPACK_NSIS_PACKAGE_NAME@"
  !define MUI_FINISHPAGE_RUN_TEXT "&Запустить игру «@CPACK_NSIS_PACKAGE_NAME@»"
  !define MUI_UNCONFIRMPAGE_TEXT_TOP "Игра «@CPACK_NSIS_PACKAGE_NAME@» будет удалена с компьютера. $_CLICK"
]=])
hanoi_nsis_replace(1
    "\"@CPACK_NSIS_PACKAGE_NAME@ is already installed. $\\n$\\nDo you want to uninstall the old version before installing the new one?\""
    "\"Игра «@CPACK_NSIS_PACKAGE_NAME@» уже установлена.$\\n$\\nУдалить установленную версию перед установкой новой?\"")
hanoi_nsis_replace(1 "\"Uninstall failed.\"" "\"Не удалось удалить установленную версию.\"")

# The Start menu holds the game alone. Windows removes programs from the list of installed
# programs, where the installer registers its uninstaller; an «Uninstall» beside the game, in a
# Start menu that Windows 10 and 11 show folded into one list, is only a button for pupils to
# press by mistake.
hanoi_nsis_replace(1
    "  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\Uninstall.lnk\" \"$INSTDIR\\@CPACK_NSIS_UNINSTALL_NAME@.exe\"\n"
    "")

# NoModify and NoRepair are flags the list of programs reads as DWORD values.
set(uninstall_key
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@")
foreach(flag NoRepair NoModify)
    hanoi_nsis_replace(1 "  Push \"${flag}\"\n  Push \"1\"\n  Call ConditionalAddToRegistry\n"
        "  WriteRegDWORD SHCTX \"${uninstall_key}\" \"${flag}\" 1\n")
endforeach()

# The installer keeps its folder and Start menu folder under Software\<publisher>\<key>. The
# uninstaller removes the publisher's key too once nothing else is in it; without a publisher the
# key is Software\<key>, never one with an empty name.
set(vendor_key "Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@")
if(VENDOR STREQUAL "")
    hanoi_nsis_replace(4 "${vendor_key}" "Software\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@")
else()
    hanoi_nsis_replace(1 "  DeleteRegKey /ifempty SHCTX \"${vendor_key}\"\n"
        "  DeleteRegKey /ifempty SHCTX \"${vendor_key}\"\n  DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\"\n")
endif()

file(WRITE "${NSIS_OUTPUT}" "${nsis}")
