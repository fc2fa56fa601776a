# Cross-builds for 64-bit Windows with Debian's mingw-w64 (posix threads, so std::thread works).
# The libraries come from the prefix scripts/windows-deps.sh prints, given as PIBO_WINDOWS_DEPS
# (a CMake variable, or else the environment variable of the same name).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PIBO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PIBO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PIBO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PIBO_MINGW_TRIPLET}-windres)

if(NOT PIBO_WINDOWS_DEPS AND DEFINED ENV{PIBO_WINDOWS_DEPS})
  set(PIBO_WINDOWS_DEPS "$ENV{PIBO_WINDOWS_DEPS}")
endif()
if(NOT PIBO_WINDOWS_DEPS)
  message(FATAL_ERROR "PIBO_WINDOWS_DEPS is not set: give it the prefix scripts/windows-deps.sh prints")
endif()
if(NOT IS_DIRECTORY "${PIBO_WINDOWS_DEPS}")
  message(FATAL_ERROR "PIBO_WINDOWS_DEPS is not a folder: ${PIBO_WINDOWS_DEPS}")
endif()
# try_compile projects read this file again without the cache, so the prefix must travel with them.
# Libraries' own projects may run this under old policies: no IN_LIST here.
list(FIND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PIBO_WINDOWS_DEPS passed)
if(passed EQUAL -1)
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PIBO_WINDOWS_DEPS)
endif()
unset(passed)

# Headers and libraries only from the mingw sysroot and the prefix, never the host's; programs
# (pkg-config, python, the build tools) are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${PIBO_MINGW_TRIPLET} "${PIBO_WINDOWS_DEPS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The prefix's .pc files hold absolute paths, so no sysroot is prepended to them; PKG_CONFIG_PATH
# is searched before the libdir and could bring in the host's .pc files.
set(ENV{PKG_CONFIG_LIBDIR} "${PIBO_WINDOWS_DEPS}/lib/pkgconfig:${PIBO_WINDOWS_DEPS}/share/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})
unset(ENV{PKG_CONFIG_SYSROOT_DIR})
