# Read by cpack before it makes the packages. Every file and the archives themselves are
# dated by the changelog's last entry, as Debian's tools date a package by it, unless
# SOURCE_DATE_EPOCH is set already: two builds of the same sources then give the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(
    COMMAND dpkg-parsechangelog -l ${CPACK_SEARCHERS_CHANGELOG} -STimestamp
    OUTPUT_VARIABLE timestamp OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT timestamp MATCHES "^[0-9]+$")
    message(FATAL_ERROR "the date of ${CPACK_SEARCHERS_CHANGELOG}'s last entry could not be read")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${timestamp})
endif()
