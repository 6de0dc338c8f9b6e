# Cross build for arm64 (aarch64) Linux with Debian's crossbuild-essential-arm64 and the arm64
# libraries installed through multiarch (scripts/setup-arm64). The programs it builds run here
# under qemu-aarch64-static, which is also what ctest and the build's own tools use to start them.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries and packages come from the arm64 multiarch folders only; programs from the host.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The programs load Debian's multiarch arm64 C library (libc6:arm64, with its own loader in /lib),
# never the cross toolchain's copy in /usr/aarch64-linux-gnu: with `-L /usr/aarch64-linux-gnu` the
# loader came from the cross package (2.36-8cross1) while libc.so.6 came from libc6:arm64
# (2.36-9+deb12u*), and a loader and C library from two builds disagree on the loader's shared
# state: the first pthread_create spun for ever walking its thread-stack list. Linking against
# the cross copy is fine; only running must take both halves from one package.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L /)
