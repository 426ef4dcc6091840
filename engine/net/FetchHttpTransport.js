// The page's side of engine/net/FetchHttpTransport.cpp: one fetch per transfer, its result handed
// back through squad_fetch_complete. A transfer that was aborted (cancelled or its transport gone)
// never calls back.
mergeInto(LibraryManager.library, {
  $squadFetches: {},
  squad_fetch_start__deps: ['$squadFetches', '$stringToNewUTF8', 'free'],
  squad_fetch_start: function (transport, id, method, url, headers, headersOnly, timeoutMs) {
    var controller = typeof AbortController !== 'undefined' ? new AbortController() : null;
    var entry = { controller: controller, timer: 0 };
    squadFetches[id] = entry;
    var init = { method: UTF8ToString(method), cache: 'no-store', credentials: 'same-origin' };
    if (controller) init.signal = controller.signal;
    var lines = UTF8ToString(headers).split('\n');
    var requestHeaders = {};
    for (var i = 0; i < lines.length; ++i) {
      var colon = lines[i].indexOf(':');
      if (colon > 0) requestHeaders[lines[i].substring(0, colon).trim()] = lines[i].substring(colon + 1).trim();
    }
    init.headers = requestHeaders;
    var finish = function (status, headerText, body, error) {
      if (squadFetches[id] !== entry) return;
      delete squadFetches[id];
      clearTimeout(entry.timer);
      var h = stringToNewUTF8(headerText), b = stringToNewUTF8(body), e = stringToNewUTF8(error);
      _squad_fetch_complete(transport, id, status, h, b, e);
      _free(h);
      _free(b);
      _free(e);
    };
    entry.timer = setTimeout(function () {
      if (controller) controller.abort();
      finish(0, '', '', 'timed out after ' + timeoutMs + ' ms');
    }, timeoutMs);
    var started;
    try {
      started = fetch(UTF8ToString(url), init);
    } catch (err) {
      setTimeout(function () { finish(0, '', '', String(err)); }, 0);
      return;
    }
    started.then(function (response) {
      var text = '';
      response.headers.forEach(function (value, name) { text += name + ': ' + value + '\n'; });
      if (headersOnly) {
        finish(response.status, text, '', '');
        if (controller) controller.abort();
        return;
      }
      response.text().then(function (body) { finish(response.status, text, body, ''); },
                           function (err) { finish(0, '', '', String(err)); });
    }, function (err) {
      finish(0, '', '', String(err && err.message ? err.message : err));
    });
  },
  squad_fetch_abort__deps: ['$squadFetches'],
  squad_fetch_abort: function (id) {
    var entry = squadFetches[id];
    if (!entry) return;
    delete squadFetches[id];
    clearTimeout(entry.timer);
    if (entry.controller) entry.controller.abort();
  },
});
