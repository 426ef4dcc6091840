// The page's side of app/web/WebDevices.cpp: sound through a Web Audio context, vibration through
// navigator.vibrate.
//
// The mixed sound arrives a frame at a time and each piece is scheduled right after the one
// before. Browsers hold a new context suspended until the player touches the page; until it
// runs, the pieces are dropped at the pace of the clock, so a sound asked for then is not heard
// late.
mergeInto(LibraryManager.library, {
  $squadAudio: { context: null, next: 0, idleUntil: 0, heard: false },

  squad_web_audio_open__deps: ['$squadAudio'],
  squad_web_audio_open: function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var context;
    try {
      context = new Context({ latencyHint: 'interactive' });
    } catch (error) {
      console.error('web: no sound (' + error + ')');
      return 0;
    }
    squadAudio.context = context;
    var shown = '';
    var show = function () {
      if (context.state === shown) return;
      shown = context.state;
      document.body.setAttribute('data-audio', context.state);
      console.log('web: sound ' + context.state);
    };
    context.onstatechange = show;
    show();
    var events = ['touchstart', 'touchend', 'mousedown', 'keydown', 'pointerup'];
    var unlock = function () {
      if (context.state === 'running') return;
      context.resume().then(function () {
        if (context.state !== 'running') return;
        for (var i = 0; i < events.length; ++i) window.removeEventListener(events[i], unlock, true);
      }, function () {});
    };
    for (var i = 0; i < events.length; ++i) window.addEventListener(events[i], unlock, true);
    return context.sampleRate;
  },

  squad_web_audio_queued__deps: ['$squadAudio'],
  squad_web_audio_queued: function () {
    var context = squadAudio.context;
    if (context.state === 'running') return Math.max(0, Math.round((squadAudio.next - context.currentTime) * context.sampleRate));
    return Math.max(0, Math.round((squadAudio.idleUntil - performance.now() / 1000) * context.sampleRate));
  },

  squad_web_audio_queue__deps: ['$squadAudio'],
  squad_web_audio_queue: function (samples, frames) {
    var context = squadAudio.context;
    var seconds = frames / context.sampleRate;
    if (context.state !== 'running') {
      squadAudio.idleUntil = Math.max(squadAudio.idleUntil, performance.now() / 1000) + seconds;
      return;
    }
    var data = HEAPF32.subarray(samples >> 2, (samples >> 2) + frames);
    var buffer = context.createBuffer(1, frames, context.sampleRate);
    buffer.getChannelData(0).set(data);
    var source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    // After a gap (a slow frame, a hidden tab) the sound starts again a little ahead of now.
    if (squadAudio.next < context.currentTime + 0.005) squadAudio.next = context.currentTime + 0.005;
    source.start(squadAudio.next);
    squadAudio.next += seconds;
    if (!squadAudio.heard) {
      for (var i = 0; i < frames; ++i) {
        if (data[i] !== 0) {
          squadAudio.heard = true;
          document.body.setAttribute('data-sound', 'played');
          console.log('web: a sound played');
          break;
        }
      }
    }
  },

  squad_web_can_vibrate: function () {
    return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
  },

  squad_web_vibrate: function (milliseconds, count) {
    var pattern = [];
    for (var i = 0; i < count; ++i) pattern.push(HEAP32[(milliseconds >> 2) + i]);
    try {
      navigator.vibrate(pattern.length === 1 ? pattern[0] : pattern);
    } catch (error) {}
  },
});
