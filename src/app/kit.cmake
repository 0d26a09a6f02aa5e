# Appends this area's files to QM_APP_SOURCES.
# The kit: themes, palette, tones, the font-size rule and the shared components' logic.
set(_kit_dir ${CMAKE_CURRENT_LIST_DIR}/../ui)
foreach(_kit_name themeid palette tone scaledfontsize kittext card pill livepill
                  dirbadge segmented gaugebar pips banner sheetheader bottext spoken
                  secondssince storefollower)
  list(APPEND QM_APP_SOURCES ${_kit_dir}/${_kit_name}.cpp ${_kit_dir}/${_kit_name}.h)
endforeach()
# Header-only gadgets.
list(APPEND QM_APP_SOURCES ${_kit_dir}/keyvaluerow.h)
