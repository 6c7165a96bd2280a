// The page's files, run inside willowtide.js before the game starts. The
// game's data folder ($XDG_DATA_HOME/willowtide: the record book, and
// whatever else the game keeps there) lives in the browser's IndexedDB: it
// is read in before the game starts and written back after every write
// there, so it survives a reload. Files the person picks to open are put
// into the uploads folder, where the game reads them like any file.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  ENV['XDG_DATA_HOME'] = '/data';
  FS.mkdirTree('/data/willowtide');
  FS.mount(IDBFS, {}, '/data/willowtide');
  addRunDependency('stored data');
  FS.syncfs(true, function (error) {
    if (error) err('the stored data could not be read: ' + error);
    removeRunDependency('stored data');
  });
});

// Writes the data folder back; a write that comes while one is on its way
// is written once that one is done. Module.onStored hears of each.
var storing = false;
var storeAgain = false;
Module['storeData'] = function () {
  if (storing) {
    storeAgain = true;
    return;
  }
  storing = true;
  FS.syncfs(false, function (error) {
    storing = false;
    if (error) err('the data could not be stored: ' + error);
    if (storeAgain) {
      storeAgain = false;
      Module['storeData']();
    } else if (Module['onStored']) {
      Module['onStored']();
    }
  });
};

// A picked file under a folder of its own, so two picks never meet. The
// game is given the file's own name, read from that folder (the working
// one from then on), so every message names the file as the person chose
// it.
var uploads = 0;
Module['putUpload'] = function (name, bytes) {
  var folder = '/uploads/' + (++uploads);
  FS.mkdirTree(folder);
  var own = name.replace(/\//g, '_');
  if (own === '' || own === '.' || own === '..') own = '_' + own;
  FS.writeFile(folder + '/' + own, bytes);
  FS.chdir(folder);
  return own;
};
