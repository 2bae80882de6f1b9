# Build settings compiled into the program through one generated header.

set(JACKLOOM_CIPHER_KEY "Jk7Lo0m!" CACHE STRING
    "Eight-character text whose UTF-16LE bytes are the data-file key (printable ASCII, no quote or backslash)")
# Empty: there is no maker's server, so the program checks for no update and links to no web site.
set(JACKLOOM_SERVER_ROOT "" CACHE STRING "Root of the maker's web site (https only; empty for none)")
set(JACKLOOM_PROBE_URL "https://www.debian.org/" CACHE STRING "Public page fetched to test the connection (https only)")
set(JACKLOOM_ORG_DOMAIN "jackloom.example" CACHE STRING "Organisation domain of the application")

# The key is checked but never printed.
string(LENGTH "${JACKLOOM_CIPHER_KEY}" _jl_key_length)
if(NOT _jl_key_length EQUAL 8 OR NOT JACKLOOM_CIPHER_KEY MATCHES "^[!-~]+$" OR JACKLOOM_CIPHER_KEY MATCHES "[\"\\]")
    message(FATAL_ERROR "JACKLOOM_CIPHER_KEY must be exactly 8 printable ASCII characters without quote or backslash.")
endif()
unset(_jl_key_length)

foreach(_jl_url JACKLOOM_SERVER_ROOT JACKLOOM_PROBE_URL)
    if(_jl_url STREQUAL "JACKLOOM_SERVER_ROOT" AND JACKLOOM_SERVER_ROOT STREQUAL "")
        continue()
    endif()
    if(NOT ${_jl_url} MATCHES "^https://[^\" \\\\]+$")
        message(FATAL_ERROR "${_jl_url} must be an https:// address.")
    endif()
endforeach()
string(REGEX REPLACE "/+$" "" JACKLOOM_SERVER_ROOT_TRIMMED "${JACKLOOM_SERVER_ROOT}")

if(NOT JACKLOOM_ORG_DOMAIN MATCHES "^[A-Za-z0-9.-]+$")
    message(FATAL_ERROR "JACKLOOM_ORG_DOMAIN must be a plain domain name.")
endif()

set(JACKLOOM_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/jlbuildconfig.h.in ${JACKLOOM_GENERATED_DIR}/jlbuildconfig.h @ONLY)
