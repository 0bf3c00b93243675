# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads,
# which std::thread needs). The libraries the player links are looked for
# only in SORIVANE_WINDOWS_PREFIX (scripts/windows-deps.sh fills it) and in
# the toolchain's own folder, never among the build machine's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT SORIVANE_WINDOWS_PREFIX AND DEFINED ENV{SORIVANE_WINDOWS_PREFIX})
  set(SORIVANE_WINDOWS_PREFIX "$ENV{SORIVANE_WINDOWS_PREFIX}")
endif()
# try_compile projects read this file again; they need the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SORIVANE_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH ${SORIVANE_WINDOWS_PREFIX} /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(SORIVANE_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} "${SORIVANE_WINDOWS_PREFIX}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
endif()
