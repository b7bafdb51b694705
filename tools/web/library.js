// The page's side of the engine's browser seams, linked into index.js (emcc --js-library).
mergeInto(LibraryManager.library, {
  // A file in the data folder was renamed or moved aside: the page copies the folder to IndexedDB.
  contrail_persist: function () {
    if (Module['contrailPersist']) Module['contrailPersist']();
  },
  // The first frame of the run has been drawn: the page drops its loading bar and notes the time.
  // SDL's audio, from its own inline JavaScript, calls the two helpers named here, which nothing
  // else would bring into the page.
  contrail_first_frame__deps: ['$autoResumeAudioContext', '$dynCall'],
  contrail_first_frame: function () {
    if (Module['contrailFirstFrame']) Module['contrailFirstFrame']();
  },
});
