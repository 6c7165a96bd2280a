# How the WebAssembly build is made (emscripten): the game's own C++ with
# its exceptions (the error-tolerant handlers catch the game's errors), and
# the two programs of the build, the scripted player for node and the web
# page, written into WT_WEB_DIR.

set(WT_WEB_DIR ${PROJECT_BINARY_DIR}/web CACHE PATH "Where the web page and the node player go")
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
# Debian's emcc finds its JavaScript optimiser's modules (acorn) only
# through NODE_PATH, however the build is started.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# wt_for_node(TARGET): a program node runs, with the machine's own files
# (NODERAWFS), the environment node was given and its exit status.
function(wt_for_node target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/node.js)
endfunction()

function(wt_node_program target)
  add_executable(${target} ${ARGN})
  wt_warnings(${target})
  wt_for_node(${target})
endfunction()

# The web page's files beside its program: copied whenever they change.
set(wt_page_files index.html style.css main.js screens.js boxes.js pictures.js)

# wt_web_page(TARGET SOURCES...): the game for the browser, willowtide.js
# and willowtide.wasm, with the page's files. The handlers' waits for an
# answer (boxes, file choices, modal screens) work through ASYNCIFY
# (web/page-library.js), limited to the functions that can be on the stack
# while a handler waits (web/asyncify-only.txt): the calls in that can
# wait, the kernel's Game and Scheduler, the web host, the composition root
# and the career keeper (whose boxes speak through the Game it holds), and
# every function that takes the game as a parameter (with the lambdas
# inside them and the std::function calls over them). The game has no global state: a handler,
# a rule or a helper that shows a box is given the Game it shows it through.
function(wt_web_page target)
  add_executable(${target} ${ARGN})
  wt_warnings(${target})
  set(web ${PROJECT_SOURCE_DIR}/web)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_NAME=Willowtide --no-entry
    -sASYNCIFY=1 -sASYNCIFY_IMPORTS=[wt_page_wait] "-sASYNCIFY_ONLY=@${web}/asyncify-only.txt"
    -lidbfs.js "SHELL:--js-library ${web}/page-library.js" "SHELL:--pre-js ${web}/page-files.js"
    -sEXPORTED_FUNCTIONS=[_malloc,_free]
    -sEXPORTED_RUNTIME_METHODS=[UTF8ToString,lengthBytesUTF8,stringToUTF8])
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${web}/asyncify-only.txt ${web}/page-library.js ${web}/page-files.js)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME willowtide RUNTIME_OUTPUT_DIRECTORY ${WT_WEB_DIR})
  set(copies)
  foreach(f ${wt_page_files} ../assets/willowtide.svg)
    get_filename_component(name ${f} NAME)
    add_custom_command(OUTPUT ${WT_WEB_DIR}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web}/${f} ${WT_WEB_DIR}/${name}
      DEPENDS ${web}/${f})
    list(APPEND copies ${WT_WEB_DIR}/${name})
  endforeach()
  add_custom_target(${target}_files DEPENDS ${copies})
  add_dependencies(${target} ${target}_files)
endfunction()
