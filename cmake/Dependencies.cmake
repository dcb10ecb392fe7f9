# Every outside library the project uses, found once so that each folder links targets by name.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets DBus)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
if(OSTREL_BENCH)
  find_package(benchmark REQUIRED)
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavcodec libavutil libswscale)
pkg_check_modules(PULSE REQUIRED IMPORTED_TARGET libpulse)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET
  xcb xcb-xinput xcb-keysyms xcb-shape xcb-randr xcb-xfixes)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
