# The hardening Debian's own packages get from dpkg-buildflags (hardening=+all on
# Debian 12), so that the programs of the package carry it and lintian finds it:
# a stack protector, checked buffer sizes in glibc calls, relocations bound at start
# and then read-only, and position-independent executables.
option(MORVIK_HARDENING "Build with the hardening flags of Debian packages" ON)
if(NOT MORVIK_HARDENING)
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
check_cxx_compiler_flag(-fstack-clash-protection MORVIK_HAVE_STACK_CLASH_PROTECTION)
if(MORVIK_HAVE_STACK_CLASH_PROTECTION)
  add_compile_options(-fstack-clash-protection)
endif()

# glibc checks buffer sizes only in optimised code and warns elsewhere; AddressSanitizer
# does those checks itself. Flags given by the caller (dpkg-buildflags) win.
if(NOT MORVIK_SANITIZE AND NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()

add_link_options(LINKER:-z,relro LINKER:-z,now)
