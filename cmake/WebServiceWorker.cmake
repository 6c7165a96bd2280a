# Writes the page's service worker (web/sw.js) into DIR with the list of
# the page's FILES and a version that is a digest of all of them: any change
# to any file makes a new worker, which replaces the cache of the old one.
#   cmake -DTEMPLATE=web/sw.js -DDIR=build/web -DFILES=index.html,style.css,... -P WebServiceWorker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(list "")
foreach(f ${FILES})
  file(SHA256 ${DIR}/${f} d)
  string(APPEND digests "${d}")
  string(APPEND list "'${f}', ")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 version)
string(REGEX REPLACE ", $" "" list "${list}")
file(READ ${TEMPLATE} text)
string(REPLACE "@WT_VERSION@" "${version}" text "${text}")
string(REPLACE "@WT_FILES@" "${list}" text "${text}")
file(WRITE ${DIR}/sw.js.new "${text}")
file(RENAME ${DIR}/sw.js.new ${DIR}/sw.js)
