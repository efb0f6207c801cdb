# What the Debian package holds beyond the programs, the desktop entry and the icons (installed by src/app
# and src/cli): manual pages, bash completion, AppStream metainfo, the copyright file and the changelog; and
# the CPack settings that make xichentong_<version>_amd64.deb of them (scripts/package).
include(GNUInstallDirs)

set(XICHEN_METAINFO_ID "example.xichentong.xichentong")
set(xichen_package_dir "${CMAKE_CURRENT_BINARY_DIR}/package")

# Debian wants manual pages and the changelog compressed, without a time stamp in the gzip header.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(xichen_gzipped)
# xichen(1) is the page written at build time from the tool's help texts (src/cli).
set(xichen_manual_source "${PROJECT_SOURCE_DIR}/docs/man/xichen.1")
if(XICHEN_MANUAL_PAGE)
  set(xichen_manual_source "${XICHEN_MANUAL_PAGE}")
endif()
# xichentong(1) likewise from the window's help texts (src/app), when the window is built.
set(xichentong_manual_source "${PROJECT_SOURCE_DIR}/docs/man/xichentong.1")
if(XICHEN_GUI AND XICHENTONG_MANUAL_PAGE)
  set(xichentong_manual_source "${XICHENTONG_MANUAL_PAGE}")
endif()
foreach(source "${xichen_manual_source}" "${xichentong_manual_source}"
               "${PROJECT_SOURCE_DIR}/data/package/changelog")
  get_filename_component(name "${source}" NAME)
  set(out "${xichen_package_dir}/${name}.gz")
  add_custom_command(OUTPUT "${out}"
                     COMMAND ${CMAKE_COMMAND} -E make_directory "${xichen_package_dir}"
                     COMMAND sh -c "${GZIP_PROGRAM} -9n -c \"$0\" > \"$1\"" "${source}" "${out}"
                     DEPENDS "${source}" VERBATIM)
  list(APPEND xichen_gzipped "${out}")
endforeach()
add_custom_target(xichen_package_files ALL DEPENDS ${xichen_gzipped})

install(FILES "${xichen_package_dir}/xichen.1.gz" "${xichen_package_dir}/xichentong.1.gz"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES "${PROJECT_SOURCE_DIR}/data/package/xichen.bash-completion"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME xichen)
install(FILES "${PROJECT_SOURCE_DIR}/data/package/${XICHEN_METAINFO_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${PROJECT_SOURCE_DIR}/data/package/copyright" "${xichen_package_dir}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/xichentong)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME xichentong)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "喜辰通 developers <maintainers@xichentong.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wedding-day almanac by the Chinese traditional calendar")
# The long description, below the summary line; CPack indents it and marks the blank line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "喜辰通 (Xichentong) is a desktop almanac for choosing a wedding day by the
Chinese traditional calendar. It judges one wedding date for a couple by 39
traditional rules, scores every day of a span of months and lists the best,
reads one person's four-pillar chart and judges the compatibility of a man
and a woman. Its lunar calendar and solar terms follow GB/T 33661-2017.

The package holds the Qt window xichentong and the command-line tool xichen;
both show Simplified or Traditional Chinese (Taiwan, Hong Kong).")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
