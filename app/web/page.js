// The page's side of app/web/main.cpp: the save folder kept in IndexedDB, notices on screen, the
// loading overlay and the page's own address.
mergeInto(LibraryManager.library, {
  $squadPage: { user: 0, syncing: false, again: false, failed: false },

  squad_web_mount_storage__deps: ['$squadPage', '$IDBFS', '$FS', '$stringToNewUTF8', 'free'],
  squad_web_mount_storage: function (user, folder) {
    squadPage.user = user;
    var path = UTF8ToString(folder);
    var done = function (error) {
      var text = error ? String(error && error.message ? error.message : error) : '';
      var e = stringToNewUTF8(text);
      _squad_web_storage_opened(user, error ? 0 : 1, e);
      _free(e);
    };
    window.addEventListener('pagehide', function () { _squad_web_page_hide(squadPage.user); });
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
      FS.mkdir(path);
      FS.mount(IDBFS, {}, path);
      FS.syncfs(true, function (error) { done(error); });
    } catch (error) {
      done(error);
    }
  },

  // One write to IndexedDB at a time; a save made meanwhile is written after it.
  squad_web_sync_storage__deps: ['$squadPage', '$FS'],
  squad_web_sync_storage: function () {
    if (squadPage.syncing) {
      squadPage.again = true;
      return;
    }
    squadPage.syncing = true;
    FS.syncfs(false, function (error) {
      squadPage.syncing = false;
      if (error && !squadPage.failed) {
        squadPage.failed = true;
        console.error('web: the save could not be stored: ' + error);
      }
      if (!error) console.log('web: saved');
      if (squadPage.again) {
        squadPage.again = false;
        _squad_web_sync_storage();
      }
    });
  },

  squad_web_notice: function (text) {
    var notice = document.getElementById('notice');
    if (!notice) return;
    notice.textContent = UTF8ToString(text);
    notice.style.display = 'block';
    setTimeout(function () { notice.style.display = 'none'; }, 8000);
  },

  squad_web_shown: function (milliseconds) {
    var loading = document.getElementById('loading');
    if (loading) loading.style.display = 'none';
    document.body.setAttribute('data-shown', 'true');
    console.log('web: first frame after ' + Math.round(milliseconds) + ' ms');
  },

  squad_web_state: function (level, waiting) {
    document.body.setAttribute('data-level', String(level));
    document.body.setAttribute('data-waiting', waiting ? 'true' : 'false');
  },

  // "?level=N" starts the game on level N once: the address loses it, so a reload goes on from
  // the saved progress. Anything but a whole number from 0 is ignored.
  squad_web_start_level: function () {
    var params = new URLSearchParams(location.search);
    if (!params.has('level')) return -1;
    var text = params.get('level');
    params.delete('level');
    var rest = params.toString();
    history.replaceState(null, '', location.pathname + (rest ? '?' + rest : '') + location.hash);
    if (!/^\d{1,6}$/.test(text)) {
      console.error('web: ignored the level "' + text + '" (a level number from 0 is needed)');
      return -1;
    }
    return parseInt(text, 10);
  },

});
