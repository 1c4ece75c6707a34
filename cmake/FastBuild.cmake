# A clean build spends most of its time parsing the same Qt and standard headers again for every
# file. Precompiled headers parse them once per set of targets and unity builds compile a batch
# of files as one, so a batch pays for its headers, inline functions and debug types once.
option(PORTAL_FAST_BUILD "Precompiled headers and unity builds" ON)
# Large batches parse the headers fewest times; for quick rebuilds while editing, configure a
# folder of your own with -DPORTAL_UNITY_BATCH_SIZE=8.
set(PORTAL_UNITY_BATCH_SIZE 64 CACHE STRING "Source files compiled together in one unity batch")

# Headers from outside the project only: a change to one of ours must not rebuild everything.
set(PORTAL_PRECOMPILED_HEADERS
  <QAbstractButton> <QAbstractScrollArea> <QApplication> <QByteArray> <QColor> <QCoreApplication>
  <QDateTime> <QDebug> <QDir> <QFile> <QFileInfo> <QFont> <QFontMetricsF> <QHash> <QImage>
  <QJsonArray> <QJsonDocument> <QJsonObject> <QLabel> <QList> <QMap> <QMouseEvent> <QObject>
  <QPaintEvent> <QPainter> <QPixmap> <QPointer> <QRegularExpression> <QSet> <QString>
  <QStringList> <QTimer> <QUrl> <QVariant> <QVariantMap> <QWidget>
  <algorithm> <cmath> <functional> <memory> <optional> <vector>)

if(PORTAL_FAST_BUILD)
  # A precompiled header that the compiler turns down would silently cost the full parse again.
  add_compile_options(-Winvalid-pch)
  # gold links the test executables, with their debug information, in a third of ld's time.
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=gold PORTAL_LINKER_GOLD)
  if(PORTAL_LINKER_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()

# portal_fast_build(<target> [HEADERS <header>... | PCH_FROM <target>])
# HEADERS precompiles a set for the target; PCH_FROM reuses another target's set, which is only
# accepted when every macro that target defines is defined the same way here. In a batch, a
# file-local name that two files of the target define clashes or, worse, quietly becomes an
# overload: share one helper or rename (cmake/unity-clashes.py lists such names).
function(portal_fast_build target)
  if(NOT PORTAL_FAST_BUILD)
    return()
  endif()
  cmake_parse_arguments(ARG "" "PCH_FROM" "HEADERS" ${ARGN})
  if(ARG_PCH_FROM)
    target_precompile_headers(${target} REUSE_FROM ${ARG_PCH_FROM})
  elseif(ARG_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARG_HEADERS})
  endif()
  # Loading a headers set costs seconds of its own, more than the moc output of most targets
  # (a few classes, often none) takes to parse.
  set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp"
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ON
    UNITY_BUILD_BATCH_SIZE ${PORTAL_UNITY_BATCH_SIZE})
  # Meant for headers: in a batch every file is an included one, so a class of a .cpp holding a
  # type of that file's anonymous namespace would be reported too.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()
