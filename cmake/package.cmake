include(CMakePackageConfigHelpers)

set(packageDir ${CMAKE_INSTALL_LIBDIR}/cmake/nelvoxv2)

install(TARGETS nelvoxv2 EXPORT nelvoxv2 INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY src/nelvox DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
    FILES_MATCHING PATTERN "*.h" PATTERN "qt" EXCLUDE PATTERN "private" EXCLUDE)

# Qt, pugixml and zlib are private to the shared library, so the exported target is the whole package.
install(EXPORT nelvoxv2 NAMESPACE nelvox:: FILE nelvoxv2-config.cmake DESTINATION ${packageDir})
write_basic_package_version_file(nelvoxv2-config-version.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/nelvoxv2-config-version.cmake DESTINATION ${packageDir})
