// The page's part of the program, run before the game starts (emcc --pre-js): the command line from
// the query string, the saves' folder kept in IndexedDB, and the copies back there after each save.
(function () {
  var query = new URLSearchParams(typeof location === 'undefined' ? '' : location.search);
  var args = [];
  // ?bot=1&seed=7&seconds=60&stats=1 and the like: each a flag of the desktop game's.
  var flags = { bot: '--bot', 'bot-keys': '--bot-keys', stats: '--stats' };
  var values = { seed: '--seed', frames: '--frames', settings: '--settings' };
  query.forEach(function (value, key) {
    if (flags[key] && value !== '0' && value !== 'false') args.push(flags[key]);
    else if (values[key]) args.push(values[key], value);
    // A page's seconds are the game's, as a headless run counts them: 60 frames each, however long
    // the browser takes to show them.
    else if (key === 'seconds' && /^\d+(\.\d+)?$/.test(value)) args.push('--frames', String(Math.ceil(Number(value) * 60 - 1e-9)));
    else if (key === 'seconds') args.push('--seconds', value);  // refused by the game, with its message
  });
  // ?replay=URL: the replay file is fetched beside the page and played back (its seed, settings and
  // start files come with it).
  var replay = query.get('replay');
  if (replay) args.push('--replay', '/replay.ctreplay');
  Module['arguments'] = args;

  // The saves' folder (SDL's per-user folder in a page) lives in IndexedDB between visits.
  // One copy at a time; a request during a copy makes one more after it. window.contrailSaving is
  // false once every copy asked for is done.
  var syncing = false, again = false;
  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    if (typeof window !== 'undefined') window.contrailSaving = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('Contrail: the saves could not be kept: ' + error);
      if (again) { again = false; persist(); }
      else if (typeof window !== 'undefined') window.contrailSaving = false;
    });
  }
  Module['contrailPersist'] = persist;
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    if (replay) {
      addRunDependency('contrail-replay');
      fetch(replay).then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      }).then(function (bytes) {
        FS.writeFile('/replay.ctreplay', new Uint8Array(bytes));
      }).catch(function (error) {
        console.error('Contrail: cannot fetch the replay ' + replay + ': ' + error.message);
      }).finally(function () { removeRunDependency('contrail-replay'); });
    }
    FS.mkdir('/libsdl');
    FS.mount(IDBFS, {}, '/libsdl');
    addRunDependency('contrail-saves');
    FS.syncfs(true, function (error) {
      if (error) console.warn('Contrail: no saves from an earlier visit: ' + error);
      if (typeof window !== 'undefined' && window.contrailSaving === undefined) window.contrailSaving = false;
      removeRunDependency('contrail-saves');
    });
  });
})();
