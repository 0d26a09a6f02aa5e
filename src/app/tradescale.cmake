# Appends this area's files to QM_APP_SOURCES.
# The trade scale bar, the exit chip, the wait line, the last-trade line, the instrument views,
# the small charts' price tags and the per-second ticking of the shown screen.
set(_tradescale_dir ${CMAKE_CURRENT_LIST_DIR}/../ui)
foreach(_tradescale_name stoptargetbar exitchip waitpriceline lasttradeline instrumentsegment
                         insttag instrumentbreakdowncard pricetag ticking)
  list(APPEND QM_APP_SOURCES ${_tradescale_dir}/${_tradescale_name}.cpp
       ${_tradescale_dir}/${_tradescale_name}.h)
endforeach()
list(APPEND QM_APP_SOURCES ${_tradescale_dir}/instrumentpickcard.h)
