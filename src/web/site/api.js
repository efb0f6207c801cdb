// window.xichen: the xichen tool's commands on the page, computed on this device by the WebAssembly module.
// Each command takes one object whose keys are the tool's option names without the dashes
// ({groom: "1988-03-12 08:30", quick: true, "groom-lunar": true}; positional arguments as args: [...]) and
// returns a Promise of the object `xichen COMMAND … --json` prints. A refused request rejects with an Error
// whose message is the tool's own (the text after "xichen: error: "). The user's own holiday schedules
// (setHolidays) go with every run as the tool's --holidays file; notes() gives what the last run said on
// its error stream besides an error (a bad line of those schedules, a span clipped). 繁體 is the tool's
// --traditional ({traditional: 'hk'}), and convert() is the converter it prints through; OpenCC's
// dictionaries are fetched the first time either is used.
(function () {
  'use strict';
  const started = performance.now();
  const ready = createXichenModule().then(function (module) {
    window.xichenTimings = window.xichenTimings || {};
    window.xichenTimings.moduleReady = performance.now() - started;
    return module;
  });

  // The words after the program name for `command` with the options of `request`: true is a bare flag,
  // false, null and undefined leave the option out, a list is comma-separated, args come last.
  function words(command, request, format) {
    const out = [command];
    const options = request || {};
    for (const key of Object.keys(options)) {
      const value = options[key];
      if (key === 'args' || value === false || value === null || value === undefined) continue;
      if (value === true) out.push('--' + key);
      else out.push('--' + key + '=' + (Array.isArray(value) ? value.join(',') : String(value)));
    }
    for (const arg of options.args || []) out.push(String(arg));
    if (format) out.push('--' + format);
    return out;
  }

  // OpenCC's profiles and dictionaries as Debian installs them (the site's opencc/), written into the
  // module's file system, in Debian's folder, the first time a run asks for 繁體; until then none is loaded.
  const DICTIONARIES = [@DICTIONARIES@];
  let dictionaries = null;
  function withDictionaries(m) {
    if (!dictionaries) {
      const started = performance.now();
      dictionaries = Promise.all(DICTIONARIES.map(function (name) {
        return fetch('opencc/' + name).then(function (r) {
          if (!r.ok) throw new Error(name + '：' + r.status);
          return r.arrayBuffer();
        }).then(function (data) { return [name, new Uint8Array(data)]; });
      })).then(function (files) {
        m.FS.mkdirTree('/usr/share/opencc');
        files.forEach(function (f) { m.FS.writeFile('/usr/share/opencc/' + f[0], f[1]); });
        window.xichenTimings.dictionaries = performance.now() - started;
        return m;
      }, function (e) {
        dictionaries = null; // asked again next time (the network may be back)
        throw new Error('繁体中文的字典无法载入（' + (e.message || e) + '）');
      });
    }
    return dictionaries;
  }
  const isScriptWord = function (w) { return w === '--traditional' || w.indexOf('--traditional=') === 0; };

  let holidays = '';
  let notes = '';
  // One run of the tool: its standard output as text, or a rejection with its error line.
  function run(argv, input) {
    if (holidays && input === undefined) {
      argv = argv.concat(['--holidays=-']);
      input = holidays;
    }
    const module = argv.some(isScriptWord) ? ready.then(withDictionaries) : ready;
    return module.then(function (m) {
      const sizes = argv.map(function (w) { return m.lengthBytesUTF8(w) + 1; });
      const total = sizes.reduce(function (a, b) { return a + b; }, 0);
      const text = input || '';
      const inputSize = m.lengthBytesUTF8(text) + 1;
      const block = m._malloc(total + inputSize);
      try {
        let at = block;
        argv.forEach(function (w, i) { m.stringToUTF8(w, at, sizes[i]); at += sizes[i]; });
        m.stringToUTF8(text, at, inputSize);
        const code = m._xichen_run(block, argv.length, at);
        notes = m.UTF8ToString(m._xichen_err());
        if (code !== 0) {
          const line = m.UTF8ToString(m._xichen_err()).trim();
          const error = new Error(line.replace(/^xichen: error: /, ''));
          error.exitCode = code;
          error.stderr = line;
          throw error;
        }
        return m.UTF8ToString(m._xichen_out());
      } finally {
        m._free(block);
      }
    });
  }

  // One call of an export that takes two texts (`fn(first, second)`, 0 when it succeeds): its output, or an
  // Error with the core's message.
  function callWithTexts(m, fn, first, second) {
    const size = m.lengthBytesUTF8(first) + 1;
    const secondSize = m.lengthBytesUTF8(second) + 1;
    const block = m._malloc(size + secondSize);
    try {
      m.stringToUTF8(first, block, size);
      m.stringToUTF8(second, block + size, secondSize);
      if (fn(block, block + size) !== 0) throw new Error(m.UTF8ToString(m._xichen_err()));
      return m.UTF8ToString(m._xichen_out());
    } finally {
      m._free(block);
    }
  }

  // The JSON the tool prints: one object, or a list of them when it prints one line per input (lunar).
  function parsed(text) {
    const lines = text.split('\n').filter(function (l) { return l.trim() !== ''; });
    if (lines.length <= 1) return JSON.parse(text);
    return lines.map(function (l) { return JSON.parse(l); });
  }

  const api = {
    /** The exact text `xichen COMMAND … --FORMAT` prints (format "json", "html", "ics", "csv" or "" for the report). */
    text: function (command, request, format) {
      return run(words(command, request, format === undefined ? 'json' : format));
    },
    /** The printable HTML document of a command (analyze, scan, chart, match). */
    html: function (command, request) { return run(words(command, request, 'html')); },
    /** The iCalendar file of a command (analyze, scan). */
    ics: function (command, request) { return run(words(command, request, 'ics')); },
    /** The words a request becomes, as `xichen` would be given them. */
    words: words,
    /** The user's holiday schedules, in the columns of the built-in table (empty: none). */
    setHolidays: function (text) { holidays = text || ''; },
    /** `text` as the tool converts what it prints to the script `code` ('tw' or 'hk'); a Promise. */
    convert: function (text, code) {
      return api.converter(code).then(function (convert) { return convert(text); });
    },
    /** A Promise of a function that converts a text at once to the script `code`, as convert does. */
    converter: function (code) {
      return ready.then(withDictionaries).then(function (m) {
        return function (text) { return callWithTexts(m, m._xichen_convert, text, code); };
      });
    },
    /** The birthplaces of the list the window offers, in its order: [{name, longitude}] (degrees east). */
    places: function () {
      return ready.then(function (m) {
        return m.UTF8ToString(m._xichen_places()).split('\n').filter(function (l) { return l; }).map(function (l) {
          const [name, longitude] = l.split('\t');
          return {name: name, longitude: Number(longitude)};
        });
      });
    },
    /**
     * A birthplace entry as the core reads it: a Promise of {name, longitude} (the name as the list writes it,
     * a 繁體 name included; '' for a typed longitude), or null for an empty entry. A place the core does not
     * take rejects with an Error whose message is the core's own, begun by `who` ('新郎', '新娘' or '').
     */
    place: function (text, who) {
      return ready.then(function (m) {
        const line = callWithTexts(m, m._xichen_place, String(text || ''), String(who || ''));
        if (!line) return null;
        const [name, longitude] = line.split('\t');
        return {name: name, longitude: Number(longitude)};
      });
    },
    /** What the last run wrote on its error stream. */
    notes: function () { return notes; },
    ready: ready.then(function () { return true; }),
  };
  ['analyze', 'scan', 'compare', 'chart', 'match', 'lunar', 'terms', 'almanac'].forEach(function (command) {
    api[command] = function (request) {
      return run(words(command, request, 'json')).then(parsed);
    };
  });
  window.xichen = api;
})();
