# Values fixed at build time, written into build_settings.h.
# Changing a preference key makes every earlier save read as its defaults.
set(NESTFALL_PREFS_KEY_SUFFIX "k7#q2m.w9x-p4v_r8z" CACHE STRING "Text that ends the private key of the guarded preference store (18 characters)")
set(NESTFALL_PREFS_CHECK_KEY_0 "Qw7#Lp2!Zx9$Rt4&Mn6@" CACHE STRING "Check key 0 (20 characters)")
set(NESTFALL_PREFS_CHECK_KEY_1 "hB3%vK8*dF1^sJ5(gN0)" CACHE STRING "Check key 1 (20 characters)")
set(NESTFALL_PREFS_CHECK_KEY_2 "Yc4+Ue9=Wa2~Io7|Pl3?X" CACHE STRING "Check key 2 (21 characters)")
set(NESTFALL_PREFS_CHECK_KEY_3 "tG6<Hr1>Ds8,Vb5:Nm0[Qz" CACHE STRING "Check key 3 (22 characters)")
set(NESTFALL_LEADERBOARD_ID "nestfall.endless.best" CACHE STRING "Leaderboard identifier")
set(NESTFALL_STORE_URL_GAME "" CACHE STRING "Store page of this game, opened by the rate button")
set(NESTFALL_STORE_URL_MAKER "" CACHE STRING "Store page of the maker, opened by the more-games button")
set(NESTFALL_SERVER_URL "" CACHE STRING "The online leaderboard's server (http://host:port) the game reaches without --server; empty plays offline")

# What the installed game and its package call themselves, and where players read about it.
set(NESTFALL_APP_ID "org.example.Nestfall" CACHE STRING "Reverse-domain name of the desktop entry and AppStream component")
set(NESTFALL_HOMEPAGE_URL "https://nestfall.example.org/" CACHE STRING "The game's web page, ending in /; its screenshots/ folder holds the pictures the AppStream metainfo shows")
set(NESTFALL_MAINTAINER "Nestfall developers <developers@nestfall.example.org>" CACHE STRING "Maintainer of the Debian package")
# The release this version is: its date goes into the manual page and the AppStream metainfo.
set(NESTFALL_RELEASE_DATE "2027-01-02")

# The installed game finds its assets from where its binary is, under any prefix.
file(RELATIVE_PATH NESTFALL_INSTALLED_ASSET_DIR ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_DATADIR}/nestfall)

foreach(setting NESTFALL_PREFS_KEY_SUFFIX NESTFALL_PREFS_CHECK_KEY_0 NESTFALL_PREFS_CHECK_KEY_1
        NESTFALL_PREFS_CHECK_KEY_2 NESTFALL_PREFS_CHECK_KEY_3 NESTFALL_LEADERBOARD_ID
        NESTFALL_STORE_URL_GAME NESTFALL_STORE_URL_MAKER NESTFALL_SERVER_URL NESTFALL_APP_ID
        NESTFALL_HOMEPAGE_URL NESTFALL_MAINTAINER)
  if("${${setting}}" MATCHES "[\"\\\\]")
    message(FATAL_ERROR "${setting} must not contain quotes or backslashes")
  endif()
endforeach()

configure_file(${CMAKE_SOURCE_DIR}/cmake/build_settings.h.in ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)
