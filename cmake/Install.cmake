# Install rules: the program and its companion tool in bin/, the desktop
# entry, the icons, the AppStream metainfo and the manual pages under share/,
# and the Debian package that CPack makes of them (scripts/package.sh).
include(GNUInstallDirs)

# The application id names the desktop entry, the icon and the metainfo; the
# program gives it to the desktop too (QGuiApplication::setDesktopFileName).
set(LODERA_APP_ID org.lodera.Lodera)
set(data ${CMAKE_SOURCE_DIR}/data)

install(TARGETS Lodera lodera-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${data}/${LODERA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data}/${LODERA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${data}/icons/${LODERA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The PNG sizes are rendered once from the SVG and kept in the source tree
# (data/icons/render-png.sh), so the build needs no SVG renderer.
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${data}/icons/png/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${LODERA_APP_ID}.png)
endforeach()

# Manual pages and the package's change log go in compressed, without a time
# stamp in the gzip header, so the same sources give the same package.
set(gzipped)
foreach(f man/Lodera.1 man/lodera-tool.1 package/changelog)
  set(out ${CMAKE_BINARY_DIR}/data/${f}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data/man ${CMAKE_BINARY_DIR}/data/package
    COMMAND gzip -9n -c ${data}/${f} > ${out}
    DEPENDS ${data}/${f}
    VERBATIM)
  list(APPEND gzipped ${out})
endforeach()
add_custom_target(lodera_data ALL DEPENDS ${gzipped})
install(FILES ${CMAKE_BINARY_DIR}/data/man/Lodera.1.gz ${CMAKE_BINARY_DIR}/data/man/lodera-tool.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${data}/package/copyright ${CMAKE_BINARY_DIR}/data/package/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lodera)

# The Debian package. Depends is computed from the executables' libraries
# (dpkg-shlibdeps); only what no library link shows is named by hand: Qt's
# Turkish texts of its own dialogs and the metric-compatible fonts the forms
# are laid out with. No maintainer scripts: the package only places files,
# and removing it leaves the user's settings and register in the home folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lodera)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Lodera")
set(CPACK_PACKAGE_CONTACT "Lodera geliştiricileri <paket@lodera.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "staff register and health referral forms for a staff office")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://lodera.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation2")
# CPack puts the summary above this as the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Lodera keeps the register of the staff of an institution and of the family
members they support, the signing officials, titles and health institutions
in one encrypted database file, and issues the patient and dental referral
forms. Issued referrals are counted; the statistics are shown per staff
member, filtered by date and printed as lists. The program is in Turkish.

Lodera, kurumun personelinin ve baktığı aile bireylerinin sicilini, imza
yetkililerini, unvanları ve sağlık kurumlarını şifreli tek bir veri tabanı
dosyasında tutar; hasta ve diş sevk formlarını düzenler. Düzenlenen sevkler
istatistiğe işlenir; istatistikler personel başına gösterilir, tarihe göre
süzülür ve liste olarak basılır.")
include(CPack)
