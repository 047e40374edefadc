# What make install puts in place (the two programs, a manual page for
# each, the sample disk, and in share/doc/quibrel the licence, the changelog
# and the copyright file in Debian's format), and make package: a Debian
# package of the same, under the prefix the programs were built for.

set(CPACK_PACKAGE_CONTACT "Quibrel <quibrel@example.org>")

# The manual pages carry the version and the sample disk's folder; they are
# installed as Debian wants them, gzip -9n (no name, no time: the same bytes
# from every build).
set(QUIBREL_MANUAIS ${CMAKE_BINARY_DIR}/man)
set(documentos)
foreach(pagina quibrel quibrel-mkdisco)
  configure_file(docs/man/${pagina}.1.in ${QUIBREL_MANUAIS}/${pagina}.1 @ONLY)
  add_custom_command(
    OUTPUT ${QUIBREL_MANUAIS}/${pagina}.1.gz
    COMMAND gzip -9nkf ${QUIBREL_MANUAIS}/${pagina}.1
    DEPENDS ${QUIBREL_MANUAIS}/${pagina}.1
    VERBATIM)
  list(APPEND documentos ${QUIBREL_MANUAIS}/${pagina}.1.gz)
endforeach()

# Debian's changelog and copyright file, made from CHANGELOG.md and LICENSE.
set(doc ${CMAKE_BINARY_DIR}/doc)
add_custom_command(
  OUTPUT ${doc}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${doc}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/debian.py changelog
          ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_VERSION} ${CPACK_PACKAGE_CONTACT} ${doc}/changelog
  COMMAND gzip -9nf ${doc}/changelog
  DEPENDS cmake/debian.py CHANGELOG.md
  VERBATIM)
add_custom_command(
  OUTPUT ${doc}/copyright
  COMMAND ${CMAKE_COMMAND} -E make_directory ${doc}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/debian.py copyright
          ${PROJECT_SOURCE_DIR}/LICENSE ${CPACK_PACKAGE_CONTACT} ${doc}/copyright
  DEPENDS cmake/debian.py LICENSE
  VERBATIM)
list(APPEND documentos ${doc}/changelog.gz ${doc}/copyright)
add_custom_target(documentos ALL DEPENDS ${documentos})
# Everything the install below puts in place, for `make run` and `make
# install` to build in one go.
add_custom_target(instalavel)
add_dependencies(instalavel quibrel quibrel-mkdisco documentos)

install(TARGETS quibrel quibrel-mkdisco RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QUIBREL_MANUAIS}/quibrel.1.gz ${QUIBREL_MANUAIS}/quibrel-mkdisco.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(DIRECTORY samples/disco DESTINATION ${CMAKE_INSTALL_DATADIR}/quibrel FILES_MATCHING PATTERN "*.TXT")
install(FILES LICENSE ${doc}/changelog.gz ${doc}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "DOS command prompt over a saved picture of a disk")
# Lines of at most 80 columns, as Debian's tools show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "quibrel answers CD, DIR and VER from a directory listing saved in text"
  "files, as a DOS prompt did, in Portuguese and code page 860, drawn at the"
  "terminal as a DOS screen drew it. quibrel-mkdisco makes such a listing"
  "from a folder or from a DIR /S captured on DOS or Windows.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The run-time dependencies, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

# make dist: the source as committed, what git archive gives, without the
# build trees.
set(QUIBREL_ARQUIVO ${CMAKE_BINARY_DIR}/quibrel-${PROJECT_VERSION}.tar.gz)
add_custom_target(dist
  COMMAND git -C ${PROJECT_SOURCE_DIR} archive --format=tar.gz --prefix=quibrel-${PROJECT_VERSION}/
          -o ${QUIBREL_ARQUIVO} HEAD
  COMMENT "The source of HEAD in ${QUIBREL_ARQUIVO}"
  VERBATIM)
