// window.xichenCases: the page's case book. Every couple saved is kept in this browser (IndexedDB), one
// record a case, in the same fields and the same JSON Lines as the desktop case book's export
// (`xichen cases export|import`): a file exported here imports there and back, byte for byte.
(function () {
  'use strict';
  const DB_NAME = 'xichen.cases';
  const STORE = 'cases';
  const ANIMALS = '鼠牛虎兔龙蛇马羊猴鸡狗猪';
  const STATUSES = ['咨询中', '已定日', '已完婚'];
  const KINDS = ['analysis', 'scan', 'comparison', 'chosen'];
  const RECYCLE_DAYS = 30;

  // ---- the line format, field for field as the desktop writes and reads it
  // A number as the desktop's JSON writer prints it: the shortest digits that read back, "121.0" for a
  // whole number, an exponent below 1e-4 and from 1e15 on.
  function numberText(x) {
    if (!Number.isFinite(x)) return 'null';
    if (x === 0) return Object.is(x, -0) ? '-0.0' : '0.0';
    const m = /^(-?)(\d)(?:\.(\d+))?e([+-]\d+)$/.exec(x.toExponential());
    const digits = m[2] + (m[3] || '');
    const n = Number(m[4]) + 1; // the decimal point after n digits
    let body;
    if (n > digits.length && n <= 15) body = digits + '0'.repeat(n - digits.length) + '.0';
    else if (n > 0 && n <= 15) body = digits.slice(0, n) + '.' + (digits.slice(n) || '0');
    else if (n > -4 && n <= 0) body = '0.' + '0'.repeat(-n) + digits;
    else {
      const e = n - 1;
      body = digits[0] + (digits.length > 1 ? '.' + digits.slice(1) : '') + 'e' + (e < 0 ? '-' : '+') +
        String(Math.abs(e)).padStart(2, '0');
    }
    return m[1] + body;
  }
  // A text as the desktop writes it: lone surrogates (not UTF-8) become U+FFFD.
  const textJson = (s) => JSON.stringify(String(s).replace(/[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g, '\ufffd'));
  const intJson = (v) => String(v);
  const nullable = (v, f) => (v === null || v === undefined ? 'null' : f(v));
  function object(pairs) {
    return '{' + pairs.map(([k, v]) => JSON.stringify(k) + ':' + v).join(',') + '}';
  }
  function birthJson(b) {
    return object([['calendar', textJson(b.calendar)], ['year', intJson(b.year)], ['month', intJson(b.month)],
      ['day', intJson(b.day)], ['leapMonth', String(b.leapMonth)], ['hour', intJson(b.hour)],
      ['minute', intJson(b.minute)], ['second', intJson(b.second)],
      ['place', nullable(b.place, (p) => object([['name', textJson(p.name)], ['longitude', numberText(p.longitude)]]))],
      ['clockTime', String(b.clockTime)]]);
  }
  /** One case as one line of the export (no line end). */
  function caseLine(c) {
    return object([['id', intJson(c.id)], ['status', textJson(c.status)], ['groomName', textJson(c.groomName)],
      ['brideName', textJson(c.brideName)], ['groom', birthJson(c.groom)], ['bride', birthJson(c.bride)],
      ['father', nullable(c.father, textJson)], ['mother', nullable(c.mother, textJson)],
      ['contact', textJson(c.contact)], ['notes', textJson(c.notes)], ['chosenDay', textJson(c.chosenDay)],
      ['created', textJson(c.created)], ['updated', textJson(c.updated)], ['deleted', nullable(c.deleted, textJson)],
      ['history', '[' + c.history.map((h) => object([['kind', textJson(h.kind)], ['made', textJson(h.made)],
        ['subject', textJson(h.subject)], ['verdict', textJson(h.verdict)], ['score', nullable(h.score, intJson)]]))
        .join(',') + ']']]);
  }

  // Reading a line back: the first field missing or wrong is named, in the desktop's words.
  function bad(field, problem) { throw new Error('字段 "' + field + '" ' + problem); }
  const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
  function member(o, key, field) {
    if (!Object.prototype.hasOwnProperty.call(o, key)) bad(field, '缺少');
    return o[key];
  }
  function integerOf(o, key, field) {
    const v = member(o, key, field);
    if (!Number.isInteger(v) || v < -1000000 || v > 1000000) bad(field, '应为整数');
    return v;
  }
  function boolOf(o, key, field) {
    const v = member(o, key, field);
    if (typeof v !== 'boolean') bad(field, '应为 true 或 false');
    return v;
  }
  function textOf(o, key, field, fallback) {
    if (!Object.prototype.hasOwnProperty.call(o, key)) {
      if (fallback !== undefined) return fallback;
      bad(field, '缺少');
    }
    if (typeof o[key] !== 'string') bad(field, '应为文字');
    return o[key];
  }
  function birthOf(o, who) {
    const j = member(o, who, who);
    if (!isObject(j)) bad(who, '应为对象');
    const kind = textOf(j, 'calendar', who + '.calendar');
    if (kind !== 'gregorian' && kind !== 'lunar') bad(who + '.calendar', '应为 "gregorian" 或 "lunar"');
    const b = {calendar: kind, year: integerOf(j, 'year', who + '.year'), month: integerOf(j, 'month', who + '.month'),
      day: integerOf(j, 'day', who + '.day'), leapMonth: boolOf(j, 'leapMonth', who + '.leapMonth'),
      hour: integerOf(j, 'hour', who + '.hour'), minute: integerOf(j, 'minute', who + '.minute'),
      second: 'second' in j ? integerOf(j, 'second', who + '.second') : 0, place: null, clockTime: false};
    const place = member(j, 'place', who + '.place');
    if (place !== null) {
      if (!isObject(place)) bad(who + '.place', '应为对象或 null');
      const longitude = member(place, 'longitude', who + '.place.longitude');
      if (typeof longitude !== 'number') bad(who + '.place.longitude', '应为数');
      b.place = {name: textOf(place, 'name', who + '.place.name'), longitude: longitude};
    }
    b.clockTime = boolOf(j, 'clockTime', who + '.clockTime');
    const lunar = kind === 'lunar';
    if (b.year < 1 || b.year > 9999) bad(who + '.year', '超出范围');
    if (b.month < 1 || b.month > 12) bad(who + '.month', '应在 1 至 12 之间');
    if (b.day < 1 || b.day > (lunar ? 30 : 31)) bad(who + '.day', lunar ? '应在 1 至 30 之间' : '应在 1 至 31 之间');
    if (b.leapMonth && !lunar) bad(who + '.leapMonth', '只用于农历日期');
    if (b.hour < 0 || b.hour > 23) bad(who + '.hour', '应在 0 至 23 之间');
    if (b.minute < 0 || b.minute > 59) bad(who + '.minute', '应在 0 至 59 之间');
    if (b.second < 0 || b.second > 59) bad(who + '.second', '应在 0 至 59 之间');
    if (b.place && Math.abs(b.place.longitude) > 180) bad(who + '.place.longitude', '应在 -180 至 180 之间');
    return b;
  }
  function animalOf(o, key) {
    if (!(key in o) || o[key] === null) return null;
    if (typeof o[key] !== 'string') bad(key, '应为属相或 null');
    if ([...o[key]].length !== 1 || !ANIMALS.includes(o[key])) bad(key, '应为 ' + ANIMALS + ' 之一或 null');
    return o[key];
  }
  /** The case of one line of the export; throws naming the first field that is missing or wrong. */
  function caseOfLine(line) {
    let j;
    try { j = JSON.parse(line); } catch (_) { throw new Error('不是有效的 JSON'); }
    if (!isObject(j)) throw new Error('应为一个 JSON 对象');
    const c = {id: 0};
    if ('id' in j) {
      if (!Number.isInteger(j.id) || j.id < 0) bad('id', '应为非负整数');
      c.id = j.id;
    }
    c.status = textOf(j, 'status', 'status', STATUSES[0]);
    if (!STATUSES.includes(c.status)) bad('status', '应为 ' + STATUSES.join('、') + ' 之一');
    c.groomName = textOf(j, 'groomName', 'groomName', '');
    c.brideName = textOf(j, 'brideName', 'brideName', '');
    c.groom = birthOf(j, 'groom');
    c.bride = birthOf(j, 'bride');
    c.father = animalOf(j, 'father');
    c.mother = animalOf(j, 'mother');
    c.contact = textOf(j, 'contact', 'contact', '');
    c.notes = textOf(j, 'notes', 'notes', '');
    c.chosenDay = textOf(j, 'chosenDay', 'chosenDay', '');
    c.created = textOf(j, 'created', 'created', '');
    c.updated = textOf(j, 'updated', 'updated', c.created);
    c.deleted = 'deleted' in j && j.deleted !== null ? textOf(j, 'deleted', 'deleted') : null;
    c.history = [];
    if ('history' in j) {
      if (!Array.isArray(j.history)) bad('history', '应为数组');
      j.history.forEach((h, i) => {
        const field = 'history[' + i + ']';
        if (!isObject(h)) bad(field, '应为对象');
        const kind = textOf(h, 'kind', field + '.kind');
        if (!KINDS.includes(kind)) bad(field + '.kind', '应为 analysis、scan、comparison 或 chosen');
        c.history.push({kind: kind, made: textOf(h, 'made', field + '.made'), subject: textOf(h, 'subject', field + '.subject', ''),
          verdict: textOf(h, 'verdict', field + '.verdict', ''),
          score: 'score' in h && h.score !== null ? integerOf(h, 'score', field + '.score') : null});
      });
    }
    return c;
  }
  /** Every case of an export; a malformed line throws naming its number, and then nothing is read. */
  function casesOfText(text) {
    const cases = [];
    text.replace(/^\ufeff/, '').split('\n').forEach((raw, i) => {
      const line = raw.endsWith('\r') ? raw.slice(0, -1) : raw;
      if (/^[ \t]*$/.test(line)) return;
      try { cases.push(caseOfLine(line)); } catch (e) {
        throw new Error('第 ' + (i + 1) + ' 行：' + e.message + '；未导入任何案例');
      }
    });
    return cases;
  }

  // ---- births as the page's entries write them, and back
  // "1988-03-12 08:30", "1988年3月12日 8:30", "1988/3/12 8:30", "1988.3.12 8时30分", full-width digits too;
  // lunar "2023-闰2-4 08:30".
  const BIRTH = new RegExp('^(\\d{1,4})\\s*[-/.年]\\s*(闰)?\\s*(\\d{1,2})\\s*[-/.月]\\s*(\\d{1,2})\\s*日?\\s*' +
    '(\\d{1,2})\\s*[:时点]\\s*(\\d{1,2})\\s*(?:分\\s*(?:(\\d{1,2})\\s*秒)?|:\\s*(\\d{1,2}))?$');
  /** The birth an entry holds, or null when it is not written in one of the page's forms. */
  function birthOfEntry(text, lunar) {
    const plain = String(text).trim().replace(/[\uff10-\uff19]/g, (d) => String.fromCharCode(d.charCodeAt(0) - 0xfee0))
      .replace(/[：]/g, ':').replace(/[\u3000]/g, ' ');
    const m = BIRTH.exec(plain);
    if (!m || (m[2] && !lunar)) return null;
    const second = m[7] || m[8];
    const b = {calendar: lunar ? 'lunar' : 'gregorian', year: +m[1], month: +m[3], day: +m[4], leapMonth: !!m[2],
      hour: +m[5], minute: +m[6], second: second ? +second : 0, place: null, clockTime: false};
    if (b.year < 1 || b.month < 1 || b.month > 12 || b.day < 1 || b.day > (lunar ? 30 : 31) || b.hour > 23 ||
        b.minute > 59 || b.second > 59) return null;
    return b;
  }
  const two = (n) => String(n).padStart(2, '0');
  /** A birth as the entries write it: "1988-03-12 08:30", lunar "2023-闰2-4 08:30". */
  function entryOfBirth(b) {
    const time = two(b.hour) + ':' + two(b.minute) + (b.second ? ':' + two(b.second) : '');
    if (b.calendar === 'lunar') return String(b.year).padStart(4, '0') + '-' + (b.leapMonth ? '闰' : '') + b.month + '-' + b.day + ' ' + time;
    return String(b.year).padStart(4, '0') + '-' + two(b.month) + '-' + two(b.day) + ' ' + time;
  }
  /** What the list shows of a birth and the search finds: "1990-07-21 14:05", "农历1990-闰4-5 14:05". */
  function birthText(b) {
    const time = two(b.hour) + ':' + two(b.minute);
    const date = b.calendar === 'lunar'
      ? '农历' + String(b.year).padStart(4, '0') + '-' + (b.leapMonth ? '闰' : '') + b.month + '-' + b.day
      : String(b.year).padStart(4, '0') + '-' + two(b.month) + '-' + two(b.day);
    return date + ' ' + time + (b.place && b.place.name ? ' ' + b.place.name : '');
  }
  /** This moment on the device's clock, "YYYY-MM-DD HH:MM:SS", as the desktop stamps its cases. */
  function nowText(d) {
    d = d || new Date();
    return String(d.getFullYear()).padStart(4, '0') + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) + ' ' +
      two(d.getHours()) + ':' + two(d.getMinutes()) + ':' + two(d.getSeconds());
  }

  // ---- the store
  let opened = null;
  function db() {
    opened = opened || new Promise((resolve, reject) => {
      const r = indexedDB.open(DB_NAME, 1);
      r.onupgradeneeded = () => r.result.createObjectStore(STORE, {keyPath: 'id'});
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(new Error('无法打开本机浏览器中的案例簿'));
    });
    return opened;
  }
  // One transaction over the store: `work(store, all)` with every case read first; all of it or nothing.
  function transact(work) {
    return db().then((d) => new Promise((resolve, reject) => {
      const t = d.transaction(STORE, 'readwrite');
      const store = t.objectStore(STORE);
      let result;
      const r = store.getAll();
      r.onsuccess = () => {
        try { result = work(store, r.result); } catch (e) { t.abort(); reject(e); }
      };
      t.oncomplete = () => resolve(result);
      t.onabort = t.onerror = () => reject(t.error || new Error('案例簿未能写入'));
    }));
  }
  const nextId = (all) => all.reduce((m, c) => Math.max(m, c.id), 0) + 1;
  const searchText = (c) => [c.groomName, c.brideName, birthText(c.groom), birthText(c.bride), c.status,
    c.contact, c.notes, c.chosenDay].join('\n');
  // Cases in the 回收站 longer than it keeps them are deleted for good.
  function purge(store, all) {
    const d = new Date();
    d.setDate(d.getDate() - RECYCLE_DAYS);
    const before = nowText(d);
    return all.filter((c) => {
      if (c.deleted !== null && c.deleted < before) { store.delete(c.id); return false; }
      return true;
    });
  }

  const api = {
    caseLine: caseLine, caseOfLine: caseOfLine, birthOfEntry: birthOfEntry, entryOfBirth: entryOfBirth,
    birthText: birthText,
    /** The cases kept, last changed first; with `search`, those whose names, births, status, contact, notes or chosen day hold it. */
    list: function (search) {
      return transact((store, all) => purge(store, all)
        .filter((c) => c.deleted === null && (!search || searchText(c).includes(search)))
        .sort((a, b) => (a.updated < b.updated ? 1 : a.updated > b.updated ? -1 : b.id - a.id)));
    },
    get: function (id) { return transact((store, all) => all.find((c) => c.id === id) || null); },
    /** Saves a case (`c.id` 0: a new one); resolves to the case as kept. */
    save: function (c) {
      return transact((store, all) => {
        const now = nowText();
        const old = all.find((o) => o.id === c.id);
        const kept = Object.assign({status: STATUSES[0], contact: '', notes: '', chosenDay: '', history: []}, old || {}, c);
        if (!old) { kept.id = nextId(all); kept.created = now; kept.deleted = null; }
        kept.updated = now;
        store.put(kept);
        return kept;
      });
    },
    /** Moves a case to the 回收站 (kept there for 30 days, in the export). */
    remove: function (id) {
      return transact((store, all) => {
        const c = all.find((o) => o.id === id);
        if (!c) throw new Error('案例簿中没有案例 ' + id);
        c.deleted = c.updated = nowText();
        store.put(c);
      });
    },
    /** Every case, the 回收站's included, one line each by number, as the desktop exports. */
    exportText: function () {
      return transact((store, all) => purge(store, all).sort((a, b) => a.id - b.id).map((c) => caseLine(c) + '\n').join(''));
    },
    /** Adds every case of an export, or (a malformed line, named) none; resolves to their numbers. */
    importText: function (text) {
      const cases = casesOfText(text);
      return transact((store, all) => {
        const taken = new Set(all.map((c) => c.id));
        return cases.map((c) => {
          // A case keeps its number when no case here has it, else takes the next after the highest.
          if (!(c.id > 0 && !taken.has(c.id))) c.id = (taken.size ? Math.max(...taken) : 0) + 1;
          taken.add(c.id);
          store.put(c);
          return c.id;
        });
      });
    },
  };
  window.xichenCases = api;
})();
