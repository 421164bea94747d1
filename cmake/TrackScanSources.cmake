# The import's text reading pieces and the point table they fill, compiled from their own
# source files over the object model: the import fuzz target needs neither the window nor the
# controls (and so builds with compilers that the rest of the user interface code does not yet
# suit). The normal build replays that target's corpus from the same list (tests/), so a piece
# the list lacks shows there too.
set(TRACK_SCAN_SOURCES
  ${PROJECT_SOURCE_DIR}/import/GpxPointSource.cpp
  ${PROJECT_SOURCE_DIR}/import/GpxScan.cpp
  ${PROJECT_SOURCE_DIR}/import/KeyedSearch.cpp
  ${PROJECT_SOURCE_DIR}/import/PathDataBuilder.cpp
  ${PROJECT_SOURCE_DIR}/import/PathText.cpp
  ${PROJECT_SOURCE_DIR}/import/TextPointSource.cpp
  ${PROJECT_SOURCE_DIR}/import/TrackPointRecord.cpp
  ${PROJECT_SOURCE_DIR}/toolkit/data/ClientDataSet.cpp
  ${PROJECT_SOURCE_DIR}/toolkit/data/Field.cpp
  ${PROJECT_SOURCE_DIR}/toolkit/data/FloatField.cpp
  ${PROJECT_SOURCE_DIR}/toolkit/data/RecordBuffer.cpp
  ${PROJECT_SOURCE_DIR}/toolkit/data/StringField.cpp)
