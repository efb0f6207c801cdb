// The page: the couple's entries, the 婚期日历 over a span, one day's analysis, 对比, the chart and the
// compatibility report, all through window.xichen (api.js), which runs the xichen tool's commands here.
(function () {
  'use strict';
  const ANIMALS = '鼠牛虎兔龙蛇马羊猴鸡狗猪';
  const UNKNOWN = '不详';
  const WEEKDAYS = ['一', '二', '三', '四', '五', '六', '日'];
  const STORE = 'xichen.entries';
  const COMPARE_STORE = 'xichen.compare';
  const $ = (sel, root) => (root || document).querySelector(sel);
  const $$ = (sel, root) => Array.from((root || document).querySelectorAll(sel));
  const el = (tag, attrs, ...children) => {
    const node = document.createElement(tag);
    for (const [k, v] of Object.entries(attrs || {})) {
      if (k === 'class') node.className = v;
      else if (k.startsWith('on')) node.addEventListener(k.slice(2), v);
      else node.setAttribute(k, v);
    }
    for (const c of children) if (c !== null && c !== undefined) node.append(c);
    return node;
  };

  const state = {entries: {}, compare: [], scanRequest: null, scanned: null, rows: new Map(), day: null, places: []};

  // ---- 简体 / 繁體（台灣）/ 繁體（香港）: the page computes in 简体, as the core does, and what it shows
  // goes through the tool's own converter (xichen.convert: the OpenCC profiles and the almanac's words of
  // `xichen --traditional`), the names as typed; its downloads are the tool's --traditional documents.
  const SCRIPT_STORE = 'xichen.script';
  const SHOWN_ATTRIBUTES = ['placeholder', 'aria-label', 'title', 'alt'];
  const LANGUAGES = {'': 'zh-CN', tw: 'zh-TW', hk: 'zh-HK'};
  const shown = new WeakMap(); // a text node or an attribute's element → what the page wrote and what it shows
  let scriptCode = ''; // '', 'tw' or 'hk', as --traditional takes them
  let toScript = null; // the converter of the chosen script; null for 简体
  let converted = new Map();
  // The names on the page stay as typed, as the tool keeps the names it is given: each run of their Chinese
  // characters is held out of the conversion by a character of the Private Use Area.
  function keptNames() {
    const e = state.entries || {};
    return [e.groomName, e.brideName].concat(state.caseNames || [])
      .flatMap((n) => (n || '').match(/[^\x00-\x7f]+/g) || [])
      .sort((a, b) => b.length - a.length);
  }
  function inScript(text) {
    if (!toScript || !/[^\x00-\x7f]/.test(text)) return text;
    const names = [...new Set(keptNames())].slice(0, 0x1000);
    const key = names.join('\u0000') + '\u0001' + text;
    let out = converted.get(key);
    if (out === undefined) {
      let held = text;
      names.forEach((n, i) => { held = held.split(n).join(String.fromCharCode(0xe000 + i)); });
      out = toScript(held);
      names.forEach((n, i) => { out = out.split(String.fromCharCode(0xe000 + i)).join(n); });
      if (converted.size > 20000) converted = new Map();
      converted.set(key, out);
    }
    return out;
  }
  // What is left as it is: a choice marked data-keep (the script selector's own names), and what the user
  // types into a text box (its label is converted).
  const KEPT = '[data-keep], textarea, script, style';
  const kept = (node) => node.closest && node.closest(KEPT);
  const keptAttributes = (node) => node.closest && node.closest('[data-keep]');
  // A text node or an attribute shown in the chosen script; what the page wrote is remembered, so that
  // another choice converts it afresh and a text already shown is left as it is.
  function showText(node) {
    const was = shown.get(node);
    const from = was && node.data === was.to ? was.from : node.data;
    const to = inScript(from);
    if (node.data !== to) node.data = to;
    shown.set(node, {from: from, to: to});
  }
  function showAttribute(element, name) {
    if (!element.hasAttribute(name)) return;
    const all = shown.get(element) || {};
    const value = element.getAttribute(name);
    const was = all[name];
    const from = was && value === was.to ? was.from : value;
    const to = inScript(from);
    if (value !== to) element.setAttribute(name, to);
    all[name] = {from: from, to: to};
    shown.set(element, all);
  }
  function showTree(root) {
    if (root.nodeType === Node.TEXT_NODE) {
      if (!kept(root.parentElement)) showText(root);
      return;
    }
    if (root.nodeType !== Node.ELEMENT_NODE || keptAttributes(root)) return;
    if (kept(root)) {
      for (const a of SHOWN_ATTRIBUTES) showAttribute(root, a);
      return;
    }
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, {
      acceptNode: (n) => {
        if (n.nodeType !== Node.ELEMENT_NODE || !n.matches(KEPT)) return NodeFilter.FILTER_ACCEPT;
        if (!n.matches('[data-keep]')) for (const a of SHOWN_ATTRIBUTES) showAttribute(n, a);
        return NodeFilter.FILTER_REJECT;
      }});
    for (let n = root; n; n = walker.nextNode()) {
      if (n.nodeType === Node.TEXT_NODE) showText(n);
      else for (const a of SHOWN_ATTRIBUTES) showAttribute(n, a);
    }
  }
  // In 简体 what the page writes is what it shows: nothing to do until 繁體 is chosen (which goes over the
  // whole page, as does 简体 again).
  new MutationObserver((records) => {
    if (!toScript) return;
    for (const r of records) {
      if (r.type === 'childList') r.addedNodes.forEach(showTree);
      else if (r.type === 'characterData') { if (!kept(r.target.parentElement)) showText(r.target); }
      else if (!keptAttributes(r.target)) showAttribute(r.target, r.attributeName);
    }
  }).observe(document.body, {childList: true, subtree: true, characterData: true, attributes: true,
    attributeFilter: SHOWN_ATTRIBUTES});
  const pageTitle = document.title;
  async function chooseScript(code) {
    if (code && code !== 'tw' && code !== 'hk') code = '';
    const started = performance.now();
    try {
      if (code) say('正在载入繁体中文的字典……');
      toScript = code ? await xichen.converter(code) : null;
    } catch (e) {
      $('#script').value = scriptCode;
      failed(e);
      return;
    }
    scriptCode = code;
    $('#script').value = code;
    localStorage.setItem(SCRIPT_STORE, code);
    document.documentElement.lang = LANGUAGES[code];
    showTree(document.body);
    document.title = inScript(pageTitle);
    if (code) say('');
    window.xichenTimings.script = performance.now() - started;
  }
  $('#script').addEventListener('change', (ev) => chooseScript(ev.target.value));

  // ---- messages: at the top of the view, and beside the entry they are about
  // The entries as the page names them, for the tool's option names in its messages.
  const ENTRY_OF_OPTION = {
    groom: ['新郎出生时刻', 'groomBirth'], bride: ['新娘出生时刻', 'brideBirth'],
    man: ['新郎出生时刻', 'groomBirth'], woman: ['新娘出生时刻', 'brideBirth'],
    father: ['新郎父亲属相', 'father'], mother: ['新郎母亲属相', 'mother'],
    'groom-name': ['新郎姓名', 'groomName'], 'bride-name': ['新娘姓名', 'brideName'],
    'groom-place': ['新郎出生地', 'groomPlace'], 'groom-longitude': ['新郎出生地', 'groomPlace'],
    'bride-place': ['新娘出生地', 'bridePlace'], 'bride-longitude': ['新娘出生地', 'bridePlace'],
    'man-place': ['新郎出生地', 'groomPlace'], 'man-longitude': ['新郎出生地', 'groomPlace'],
    'woman-place': ['新娘出生地', 'bridePlace'], 'woman-longitude': ['新娘出生地', 'bridePlace'],
    span: ['婚期范围', 'from'], threshold: ['评分', 'from'], holidays: ['自定假日安排', 'holidays'],
  };
  // A message of the tool worded as the page's: "--groom" becomes the entry's name, and the entry it is
  // about is found (by its option, else by whose birth or birthplace it names; a chart's birthplace is
  // the birthplace of `who`).
  function worded(message, who) {
    let field = null;
    let text = message.replace(/^缺少选项 --([a-z-]+)$/, (all, option) =>
      ENTRY_OF_OPTION[option] ? '请填写' + ENTRY_OF_OPTION[option][0] : all);
    text = text.replace(/(\S*?)\s*--([a-z][a-z-]*)/g, (all, before, option) => {
      const entry = ENTRY_OF_OPTION[option];
      if (!entry) return all;
      field = field || entry[1];
      return before === entry[0] || before === '' ? entry[0] : before + entry[0];
    });
    if (!field) {
      for (const [option, entry] of Object.entries(ENTRY_OF_OPTION))
        if (message.includes('--' + option + ' ') || message.endsWith('--' + option)) field = field || entry[1];
    }
    if (!field && /^(新郎|男方)出生地/.test(text)) field = 'groomPlace';
    if (!field && /^(新娘|女方)出生地/.test(text)) field = 'bridePlace';
    if (!field && who && /^出生地/.test(text)) {
      field = who + 'Place';
      text = (who === 'groom' ? '新郎' : '新娘') + text;
    }
    if (!field && /^新郎(出生|的)/.test(text)) field = 'groomBirth';
    if (!field && /^新娘(出生|的)/.test(text)) field = 'brideBirth';
    return {text: text, field: field};
  }
  function say(text, bad) {
    const s = $('#status');
    s.textContent = text || '';
    s.className = bad ? 'bad' : '';
  }
  function clearFieldErrors() {
    $$('.field-error').forEach((p) => { p.textContent = ''; });
    $$('.invalid').forEach((f) => f.classList.remove('invalid'));
  }
  // An error: at the top of the view and beside its entry (switching to the entries when it is one of theirs).
  function failed(error, who) {
    const w = worded(error.message || String(error), who);
    say(w.text, true);
    const beside = w.field && $('.field-error[data-for="' + w.field + '"]');
    if (beside) {
      beside.textContent = w.text;
      const input = form.elements[w.field];
      if (input) {
        input.classList.add('invalid');
        if (!input.closest('.panel.current')) show('entries');
        input.scrollIntoView({block: 'center'});
      }
    }
    return w;
  }

  // ---- tabs
  function show(tab) {
    $$('#tabs button').forEach((b) => b.classList.toggle('current', b.dataset.tab === tab));
    $$('.panel').forEach((p) => p.classList.toggle('current', p.id === tab));
  }
  $$('#tabs button').forEach((b) => b.addEventListener('click', () => show(b.dataset.tab)));

  // ---- the couple's entries, kept in this browser
  const form = $('#couple');
  for (const name of ['father', 'mother'])
    for (const a of ANIMALS) form.elements[name].append(el('option', {value: a}, a));
  // The birthplaces the window offers, from the program's own list; a longitude may be typed instead.
  const placesRead = xichen.places().then((places) => {
    state.places = places;
    $('#places').replaceChildren(...places.map((p) => el('option', {value: p.name, label: '东经 ' + p.longitude.toFixed(2) + '°'})));
  });
  // A birthplace entry as the tool's options (prefix "groom-", "man-" or none): a longitude when it begins
  // like a number, else a place of the list; empty: Beijing time as entered.
  function placeOptions(prefix, text) {
    text = (text || '').trim();
    if (!text) return {};
    return /^[-+.0-9]/.test(text) ? {[prefix + 'longitude']: text} : {[prefix + 'place']: text};
  }
  function readEntries() {
    const e = {};
    for (const f of form.elements) if (f.name) e[f.name] = f.type === 'checkbox' ? f.checked : f.value.trim();
    return e;
  }
  function writeEntries(e) {
    for (const f of form.elements) {
      if (!f.name || !(f.name in e)) continue;
      if (f.type === 'checkbox') f.checked = !!e[f.name]; else f.value = e[f.name];
    }
  }
  try { state.entries = JSON.parse(localStorage.getItem(STORE) || '{}'); } catch (_) { state.entries = {}; }
  writeEntries(state.entries);
  form.addEventListener('input', (ev) => {
    state.entries = readEntries();
    localStorage.setItem(STORE, JSON.stringify(state.entries));
    const beside = ev.target.name && $('.field-error[data-for="' + ev.target.name + '"]');
    if (beside) beside.textContent = '';
    ev.target.classList.remove('invalid');
    markStale();
  });

  // The couple as the tool's options: only what the entries hold. The page asks for every entry the
  // tool needs; an empty one is named beside its field.
  function couple() {
    const e = state.entries = readEntries();
    const missing = [['groomBirth', '请填写新郎出生时刻'], ['brideBirth', '请填写新娘出生时刻'],
      ['father', '请选择新郎父亲的属相（不知道就选“不详”）'], ['mother', '请选择新郎母亲的属相（不知道就选“不详”）']]
      .find(([name]) => !e[name]);
    if (missing) {
      const error = new Error(missing[1]);
      error.field = missing[0];
      throw error;
    }
    return Object.assign({groom: e.groomBirth, bride: e.brideBirth, father: e.father, mother: e.mother,
      'groom-lunar': e.groomLunar, 'bride-lunar': e.brideLunar, 'clock-time': e.clockTime},
    placeOptions('groom-', e.groomPlace), placeOptions('bride-', e.bridePlace));
  }
  function names() {
    const e = state.entries;
    return {'groom-name': e.groomName || null, 'bride-name': e.brideName || null};
  }
  function refused(error) {
    if (error.field) {
      const beside = $('.field-error[data-for="' + error.field + '"]');
      say(error.message, true);
      if (beside) beside.textContent = error.message;
      const input = form.elements[error.field];
      if (input) {
        input.classList.add('invalid');
        if (!input.closest('.panel.current')) show('entries');
        input.scrollIntoView({block: 'center'});
      }
      return;
    }
    failed(error);
  }

  form.addEventListener('submit', (ev) => {
    ev.preventDefault();
    localStorage.setItem(STORE, JSON.stringify(state.entries = readEntries()));
    show('calendar');
    scan();
  });

  // ---- settings: the user's own holiday schedules, kept in this browser and checked line by line by the tool
  const HOLIDAYS_STORE = 'xichen.holidays';
  // Typed lines may part their three columns with blanks instead of tabs.
  const holidayLines = (text) => text.split(/\r?\n/).map((l) => l.trim()).map((l) =>
    l === '' || l.startsWith('#') ? l : l.split(/[\s\u3000]+/).slice(0, 2).concat(l.split(/[\s\u3000]+/).slice(2).join(' ')).join('\t'))
    .join('\n');
  $('#holidays').value = localStorage.getItem(HOLIDAYS_STORE) || '';
  xichen.setHolidays(holidayLines($('#holidays').value));
  $('#holidays-save').addEventListener('click', async () => {
    const text = $('#holidays').value;
    xichen.setHolidays(holidayLines(text));
    localStorage.setItem(HOLIDAYS_STORE, text);
    const beside = $('.field-error[data-for="holidays"]');
    try {
      await xichen.lunar({args: ['2026-01-01']});
      const problems = xichen.notes().split('\n').filter((l) => l.trim()).map((l) => l.replace(/^xichen: 注意：/, ''));
      const lines = holidayLines(text).split('\n').filter((l) => l && !l.startsWith('#')).length;
      beside.textContent = problems.join('\n');
      $('#holidays-result').textContent = '已保存：' + (lines - problems.length) + ' 行可用' +
        (problems.length ? '，' + problems.length + ' 行有误（已忽略）' : '');
      say(problems.length ? problems[0] : '自定假日安排已保存', problems.length > 0);
      markStale(true);
    } catch (e) { failed(e); }
  });

  // ---- the year-month pickers: the page's own, in Chinese whatever the browser's language
  const spanForm = $('#span');
  function fillYearMonth(name, value) {
    const [y, m] = value.split('-').map(Number);
    const year = $('select[data-ym="' + name + '"][data-part=year]');
    const month = $('select[data-ym="' + name + '"][data-part=month]');
    const now = new Date().getFullYear();
    const first = Math.min(now - 2, y), last = Math.max(now + 20, y);
    if (year.options.length === 0 || +year.options[0].value > first || +year.options[year.options.length - 1].value < last) {
      year.textContent = '';
      for (let i = first; i <= last; ++i) year.append(el('option', {value: String(i)}, i + '年'));
    }
    if (month.options.length === 0)
      for (let i = 1; i <= 12; ++i) month.append(el('option', {value: String(i).padStart(2, '0')}, i + '月'));
    year.value = String(y);
    month.value = String(m).padStart(2, '0');
    spanForm.elements[name].value = value;
  }
  $$('select[data-ym]').forEach((s) => s.addEventListener('change', () => {
    const name = s.dataset.ym;
    spanForm.elements[name].value = $('select[data-ym="' + name + '"][data-part=year]').value + '-' +
      $('select[data-ym="' + name + '"][data-part=month]').value;
  }));
  (function defaultSpan() {
    const now = new Date();
    const ym = (d) => d.getFullYear() + '-' + String(d.getMonth() + 1).padStart(2, '0');
    fillYearMonth('from', ym(now));
    fillYearMonth('to', ym(new Date(now.getFullYear(), now.getMonth() + 11, 1)));
  })();
  spanForm.addEventListener('submit', (ev) => { ev.preventDefault(); scan(); });
  spanForm.addEventListener('change', () => markStale());

  function holidayKind(text) {
    const m = /（(休|班)）$/.exec(text || '');
    return m ? m[1] : '';
  }

  // The drawn result belongs to other entries than the form's now: greyed and marked as old.
  function requestKey() {
    const f = spanForm.elements;
    return JSON.stringify([readEntries(), f.from.value, f.to.value, f.min.value, f.filter.value]);
  }
  function markStale(force) {
    const old = force || (state.scanned !== null && state.scanned !== requestKey());
    const drawn = $('#months').childElementCount > 0;
    $('#results').classList.toggle('stale', old && drawn);
    $('#stale-note').hidden = !(old && drawn);
    $('#day').classList.toggle('stale', old && !$('#day').hidden);
  }

  async function scan() {
    clearFieldErrors();
    let request;
    try {
      const f = spanForm.elements;
      request = Object.assign(couple(), {span: f.from.value + '..' + f.to.value});
    } catch (e) { markStale(true); refused(e); return; }
    const f = spanForm.elements;
    const filtered = Object.assign({}, request);
    if (f.min.value !== '') filtered.threshold = f.min.value; else filtered.all = true;
    if (f.filter.value) filtered[f.filter.value] = true;
    const key = requestKey();
    markStale(true);
    say('正在挑选……');
    try {
      const t0 = performance.now();
      const [every, kept] = await Promise.all([xichen.scan(Object.assign({all: true}, request)), xichen.scan(filtered)]);
      state.scanRequest = filtered;
      state.scanned = key;
      state.rows = new Map(every.rows.map((r) => [r[36], r]));
      drawMonths(every, new Set(kept.rows.map((r) => r[36])), f.from.value, f.to.value);
      $('#scan-share').hidden = false;
      const note = $('#holiday-note');
      const notices = [every.notice, every.holidayNotice].filter((n) => n);
      note.textContent = notices.join('；');
      note.hidden = notices.length === 0;
      markStale();
      const ms = performance.now() - t0;
      say('已评判 ' + every.rows.length + ' 天，列出 ' + kept.rows.length + ' 天' +
        (notices.length ? '；' + notices.join('；') : '') + '（' + ms.toFixed(0) + ' 毫秒）');
      if (state.day && state.rows.has(state.day)) openDay(state.day, true);
    } catch (e) { markStale(true); failed(e); }
  }

  function drawMonths(every, kept, from, to) {
    const box = $('#months');
    box.textContent = '';
    let [y, m] = from.split('-').map(Number);
    const [ly, lm] = to.split('-').map(Number);
    while (y < ly || (y === ly && m <= lm)) {
      const grid = el('div', {class: 'grid'});
      for (const w of WEEKDAYS) grid.append(el('div', {class: 'wd'}, w));
      const first = new Date(Date.UTC(y, m - 1, 1));
      const lead = (first.getUTCDay() + 6) % 7;
      for (let i = 0; i < lead; ++i) grid.append(el('div', {class: 'blank'}));
      const days = new Date(Date.UTC(y, m, 0)).getUTCDate();
      for (let d = 1; d <= days; ++d) {
        const iso = y + '-' + String(m).padStart(2, '0') + '-' + String(d).padStart(2, '0');
        const row = state.rows.get(iso);
        const top = el('span', {class: 'top'}, el('b', {}, String(d)));
        const cell = el('button', {class: 'day', 'data-date': iso}, top);
        if (row) {
          const kind = holidayKind(row[40]);
          if (kind) top.append(el('i', {class: kind === '休' ? 'off' : 'work', title: row[40]}, kind));
          // The almanac also marks the day 宜嫁娶.
          if (row[42] === '宜') top.append(el('i', {class: 'yi', title: '黄历宜嫁娶'}, '宜'));
          cell.append(el('small', {}, row[38]), el('span', {class: 'score'}, row[1]));
          if (row[41]) cell.title = '所犯：' + row[41];
        }
        if (!row || !kept.has(iso)) cell.classList.add('dim');
        if (state.day === iso) cell.classList.add('open');
        cell.addEventListener('click', () => openDay(iso));
        grid.append(cell);
      }
      box.append(el('section', {class: 'month'}, el('h3', {}, y + '年' + m + '月'), grid));
      if (++m > 12) { m = 1; ++y; }
    }
  }

  // ---- one day's analysis: the verdict, the score, what it hits, the findings (吉 red, 凶 black), the advice
  async function openDay(iso, again) {
    let request;
    try { request = Object.assign(couple(), {date: iso}); } catch (e) { refused(e); return; }
    $$('.day.open').forEach((c) => c.classList.remove('open'));
    const cell = $('.day[data-date="' + iso + '"]');
    if (cell) cell.classList.add('open');
    state.day = iso;
    try {
      const [a, info] = await Promise.all([xichen.analyze(request), xichen.lunar({args: [iso]})]);
      drawDay(iso, a, info);
      if (!again) say('');
    } catch (e) { failed(e); }
  }

  function closeDay() {
    $('#day').hidden = true;
    document.body.classList.remove('day-open');
    $$('.day.open').forEach((c) => c.classList.remove('open'));
    state.day = null;
  }

  // The look of a verdict of the tool's JSON (a finding's "verdict", a 对比 cell): the values are the tool's
  // four words "吉", "凶", "平" and "未判", a closed set its --json contract fixes, written by the core in one
  // place and always in 简体 here, as the page asks in 简体 and converts only what it shows; so the colour does
  // not hang on the script shown. A finding's row also carries "bad" and its rule's "rule" id.
  const VERDICT_CLASS = {'吉': 'good', '凶': 'bad', '平': 'even', '未判': 'even'};
  function drawDay(iso, a, info) {
    const good = a.findings.filter((f) => VERDICT_CLASS[f.verdict] === 'good').length;
    const bad = a.findings.filter((f) => f.bad);
    const row = state.rows.get(iso);
    const box = $('#day');
    box.hidden = false;
    box.classList.remove('stale');
    document.body.classList.add('day-open');
    box.textContent = '';
    const holiday = info.holiday ? ' · ' + info.holiday.name + '（' + info.holiday.kind + '）' : '';
    const e = state.entries;
    const who = (name, birth, place) => (name ? name + ' ' : '') + birth + (place ? ' ' + place : '');
    const hits = row ? row[41] : bad.map((f) => f.item).join('、');
    box.append(
      el('header', {},
        el('h3', {}, iso + ' 星期' + WEEKDAYS[info.weekday - 1]),
        el('p', {}, '农历' + info.text.replace(/\s+属相：.*/, '') + (info.term ? ' · ' + info.term : '') + holiday),
        el('p', {class: 'couple-line'}, '新郎 ' + who(e.groomName, e.groomBirth, e.groomPlace) + ' · 新娘 ' + who(e.brideName, e.brideBirth, e.bridePlace) +
          ' · 新郎父母属相 父' + e.father + ' 母' + e.mother),
        el('button', {class: 'close', 'aria-label': '关闭', onclick: closeDay}, '×')),
      el('p', {class: 'verdict ' + (bad.length ? 'has-bad' : 'all-good')},
        row ? el('span', {class: 'day-score'}, '评分 ' + row[1]) : null,
        bad.length ? '吉 ' + good + ' 项 · 凶 ' + bad.length + ' 项' : '吉 ' + good + ' 项，无凶项'),
      hits ? el('p', {class: 'hits'}, '所犯：' + hits) : el('p', {class: 'hits'}, '所犯：无'),
      el('div', {class: 'share-row'},
        el('button', {onclick: () => addCompare(iso)}, '加入对比'),
        el('button', {onclick: () => download('analyze', Object.assign(couple(), names(), {date: iso}), 'html')}, '下载报告（网页）'),
        el('button', {onclick: () => download('analyze', Object.assign(couple(), names(), {date: iso}), 'ics')}, '下载日历（.ics）'),
        el('button', {onclick: () => window.print()}, '打印')),
      el('h4', {}, '分析结果'));
    const list = el('ul', {class: 'findings'});
    for (const f of a.findings) {
      const mark = f.bad ? 'bad' : VERDICT_CLASS[f.verdict] || 'even';
      list.append(el('li', {class: mark},
        el('img', {src: f.bad ? art.row_bad : art.row_good, alt: ''}),
        el('span', {class: 'item'}, f.item),
        el('span', {class: 'result'}, f.result),
        el('span', {class: 'mark'}, f.verdict)));
    }
    const report = el('div', {class: 'report'});
    drawReport(report, a.report);
    box.append(list, el('h4', {}, '建议'), el('p', {class: 'advice'}, a.advice + (a.advice2 ? '\n' + a.advice2 : '')));
    if (a.almanac) box.append(almanacSection(a.almanac, a.luckyHours));
    box.append(el('details', {}, el('summary', {}, '分析报告全文'), report));
    box.scrollTop = 0;
  }

  // The almanac's page of the day beside our verdict: its word on the wedding acts (宜 red, 忌 black; a tap
  // shows the reason) and the couple's ceremony hours.
  const WEDDING_ACTS = ['嫁娶', '纳采问名', '安床'];
  function almanacSection(page, hours) {
    const reason = el('p', {class: 'almanac-why'});
    const acts = el('ul', {class: 'almanac-acts'});
    for (const act of WEDDING_ACTS) {
      const yi = page.yi.find((v) => v.act === act);
      const ji = page.ji.find((v) => v.act === act);
      const word = yi ? '宜' : ji ? '忌' : '—';
      const why = (yi || ji) ? (yi || ji).why.join('、') : '无宜忌神煞，或宜忌相抵皆不注';
      acts.append(el('li', {class: yi ? 'yi' : ji ? 'ji' : 'none', title: why,
        onclick: () => { reason.textContent = word + act + '：' + why; }}, word + act));
    }
    const lucky = el('ol', {class: 'lucky-hours'});
    for (const h of hours || [])
      lucky.append(el('li', {}, h.branch + '时 ' + h.from + '–' + h.to + '（' + h.why.join('、') + '）'));
    if (!lucky.children.length) lucky.append(el('li', {}, '本日无合适的吉时'));
    return el('section', {class: 'almanac'},
      el('h4', {}, '黄历'),
      el('p', {}, page.duty + '日 · 值神' + page.dayGod.name + '（' + page.dayGod.kind + '） · 冲' +
        page.clash.animal + '（' + page.clash.pillar + '）煞' + page.clash.sha + ' · 等第' + page.grade.name),
      acts, reason,
      el('h4', {}, '吉时'), lucky,
      el('p', {class: 'almanac-note'}, page.monthNote));
  }

  // ---- a report of the tool on the page: its prose wraps to the screen; a table of aligned columns keeps
  // its columns and scrolls sideways inside its own box; a ruled heading line is cut to the width.
  // The element's text stays exactly the report's.
  function drawReport(box, text) {
    box.textContent = '';
    const lines = text.split('\r\n');
    const isTable = (l) => /\S(?: {2,}|\t)\S/.test(l) || / {2,}\S.* {2,}/.test(l);
    const isRule = (l) => /^-{6,}/.test(l);
    let block = null, kind = null;
    const flush = () => { if (block) box.append(el(kind === 'table' ? 'pre' : 'div', {class: kind}, block.join(''))); block = null; };
    lines.forEach((line, i) => {
      const last = i === lines.length - 1;
      const piece = line + (last ? '' : '\r\n');
      let k = isRule(line) ? 'rule' : isTable(line) ? 'table' : 'prose';
      // a blank line between two table lines stays in the table
      if (line === '' && kind === 'table') {
        const next = lines.slice(i + 1).find((l) => l !== '');
        if (next !== undefined && isTable(next)) k = 'table';
      }
      if (k !== kind || k === 'rule') { flush(); kind = k; block = []; }
      block.push(piece);
    });
    flush();
  }

  // ---- 对比 of 2–4 days, kept in this browser
  try { state.compare = JSON.parse(localStorage.getItem(COMPARE_STORE) || '[]').filter((d) => /^\d{4}-\d\d-\d\d$/.test(d)).slice(0, 4); }
  catch (_) { state.compare = []; }
  function keepCompare() { localStorage.setItem(COMPARE_STORE, JSON.stringify(state.compare)); }
  function addCompare(iso) {
    if (!state.compare.includes(iso)) {
      if (state.compare.length >= 4) { say('最多对比 4 天', true); return; }
      state.compare.push(iso);
      state.compare.sort();
      keepCompare();
    }
    drawCompareDays();
    say('已加入对比：' + state.compare.join('、'));
  }
  function drawCompareDays() {
    const box = $('#compare-days');
    box.textContent = '';
    for (const iso of state.compare)
      box.append(el('span', {class: 'chip'}, iso, el('button', {'aria-label': '移除', onclick: () => {
        state.compare = state.compare.filter((d) => d !== iso);
        keepCompare();
        drawCompareDays();
      }}, '×')));
    $('#compare-count').textContent = state.compare.length ? String(state.compare.length) : '';
  }
  drawCompareDays();
  $('#compare-run').addEventListener('click', async () => {
    try {
      const c = await xichen.compare(Object.assign(couple(), {args: state.compare}));
      const table = el('table', {class: 'compare'});
      const head = el('tr', {}, el('th', {}, '项目'));
      c.days.forEach((d) => head.append(el('th', {}, d.date)));
      table.append(head);
      // A row of cells; `look` is the cells' class, or a function of the cell that gives it.
      const line = (title, cells, look) => {
        const tr = el('tr', {}, el('th', {}, title));
        cells.forEach((v) => tr.append(el('td', {class: (typeof look === 'function' ? look(v) : look) || ''}, String(v))));
        table.append(tr);
      };
      line('评分', c.days.map((d) => d.score), 'score');
      line('星期', c.days.map((d) => '星期' + WEEKDAYS[d.weekday - 1]));
      line('农历', c.days.map((d) => d.lunarDate));
      line('日柱', c.days.map((d) => d.dayPillar));
      line('假日', c.days.map((d) => (d.holiday ? d.holiday.name + '（' + d.holiday.kind + '）' : '')));
      c.rules.forEach((r) => line(r.rule, r.cells, (v) => VERDICT_CLASS[v])); // each cell a verdict
      (c.almanac || []).forEach((r) => line(r.row, r.cells)); // the almanac's rows after the rules
      const box = $('#compare-table');
      box.textContent = '';
      box.append(table);
      say('');
    } catch (e) { e.field ? refused(e) : failed(e); }
  });

  // ---- the chart and the compatibility report
  function person(who) {
    const e = state.entries = readEntries();
    const birth = who === 'groom' ? e.groomBirth : e.brideBirth;
    if (!birth) {
      const error = new Error('请先填写' + (who === 'groom' ? '新郎' : '新娘') + '出生时刻');
      error.field = who === 'groom' ? 'groomBirth' : 'brideBirth';
      throw error;
    }
    return Object.assign({birth: birth, lunar: who === 'groom' ? e.groomLunar : e.brideLunar, sex: who === 'groom' ? '男' : '女',
      'clock-time': e.clockTime},
      placeOptions('', who === 'groom' ? e.groomPlace : e.bridePlace));
  }
  // What the tool says beside a report: the moment of true solar time used at a birthplace, and its notes
  // (a summer's clock, a birth near a pillar's edge).
  function drawNote(box, r, whose) {
    const solar = typeof r.solarMoment === 'string' ? [['', r.solarMoment]] :
      Object.entries(r.solarMoment || {}).filter(([, m]) => m).map(([k, m]) => [whose[k] || '', m]);
    const lines = solar.map(([who, m]) => who + '按出生地的真太阳时排盘，所用时刻为 ' + m).concat(r.warnings || []);
    box.textContent = lines.join('\n');
    box.hidden = lines.length === 0;
  }
  $('#chart-run').addEventListener('click', async () => {
    const who = $('input[name=who]:checked').value;
    try {
      const r = await xichen.chart(person(who));
      drawNote($('#chart-note'), r, {});
      drawReport($('#chart-report'), r.report);
      $('[data-share=chart-html]').hidden = false;
      say('');
    } catch (e) { e.field ? refused(e) : failed(e, who); }
  });
  function matchRequest() {
    const e = state.entries = readEntries();
    if (!e.groomBirth || !e.brideBirth) {
      const error = new Error(!e.groomBirth ? '请填写新郎出生时刻' : '请填写新娘出生时刻');
      error.field = !e.groomBirth ? 'groomBirth' : 'brideBirth';
      throw error;
    }
    const n = names();
    return Object.assign({man: e.groomBirth, woman: e.brideBirth, 'man-lunar': e.groomLunar, 'woman-lunar': e.brideLunar,
      'man-name': n['groom-name'], 'woman-name': n['bride-name'], 'clock-time': e.clockTime},
    placeOptions('man-', e.groomPlace), placeOptions('woman-', e.bridePlace));
  }
  $('#match-run').addEventListener('click', async () => {
    try {
      const r = await xichen.match(matchRequest());
      drawNote($('#match-note'), r, {man: '新郎', woman: '新娘'});
      drawReport($('#match-report'), r.report);
      $('[data-share=match-html]').hidden = false;
      say('');
    } catch (e) { e.field ? refused(e) : failed(e); }
  });

  // ---- share: documents made here, saved by the browser
  // Named after what they hold: the day, the span, whose chart.
  async function download(command, request, format, stem) {
    stem = inScript(stem || '婚期分析-' + request.date);
    try {
      const text = await xichen[format](command, Object.assign({}, request, {traditional: scriptCode || null}));
      const type = format === 'ics' ? 'text/calendar' : 'text/html';
      const link = el('a', {href: URL.createObjectURL(new Blob([text], {type: type + ';charset=utf-8'})),
        download: stem + '.' + format});
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 1000);
      say('已生成 ' + stem + '.' + format);
    } catch (e) { failed(e); }
  }
  $$('[data-share]').forEach((b) => b.addEventListener('click', () => {
    const what = b.dataset.share;
    try {
      if (what === 'scan-html' || what === 'scan-ics') {
        const r = state.scanRequest;
        download('scan', Object.assign({}, r, names()), what.slice(5), '吉日表-' + r.span.replace('..', '至'));
      } else if (what === 'chart-html') {
        const who = $('input[name=who]:checked').value;
        const name = state.entries[who + 'Name'];
        download('chart', person(who), 'html', '八字排盘-' + (who === 'groom' ? '新郎' : '新娘') + (name ? '-' + name : ''));
      } else if (what === 'match-html') download('match', matchRequest(), 'html', '八字合婚');
    } catch (e) { e.field ? refused(e) : failed(e); }
  }));

  // ---- a link that reopens this result elsewhere: the request in the fragment, the names only when asked
  function shareState(withNames) {
    const e = readEntries();
    const f = spanForm.elements;
    const s = {g: e.groomBirth, b: e.brideBirth, f: e.father, m: e.mother, from: f.from.value, to: f.to.value};
    if (e.groomLunar) s.gl = 1;
    if (e.brideLunar) s.bl = 1;
    if (e.groomPlace) s.gp = e.groomPlace;
    if (e.bridePlace) s.bp = e.bridePlace;
    if (e.clockTime) s.ct = 1;
    if (f.min.value !== '') s.min = f.min.value;
    if (f.filter.value) s.only = f.filter.value;
    if (state.day) s.day = state.day;
    if (withNames) { if (e.groomName) s.gn = e.groomName; if (e.brideName) s.bn = e.brideName; }
    return s;
  }
  function encodeShare(s) {
    const bytes = new TextEncoder().encode(JSON.stringify(s));
    let bin = '';
    bytes.forEach((b) => { bin += String.fromCharCode(b); });
    return btoa(bin).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  function decodeShare(text) {
    const bin = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return JSON.parse(new TextDecoder().decode(Uint8Array.from(bin, (c) => c.charCodeAt(0))));
  }
  $('#share-link').addEventListener('click', () => {
    const url = location.href.replace(/#.*$/, '') + '#r=' + encodeShare(shareState($('#share-names').checked));
    $('#share-box').hidden = false;
    $('#share-url').value = url;
    $('#share-url').select();
    const copied = navigator.clipboard && navigator.clipboard.writeText ? navigator.clipboard.writeText(url) : Promise.reject();
    copied.then(() => say('分享链接已复制' + ($('#share-names').checked ? '（含姓名）' : '（不含姓名）')),
      () => say('分享链接已生成，请复制上面的链接' + ($('#share-names').checked ? '（含姓名）' : '（不含姓名）')));
  });
  // A shared link's request replaces the entries on this device (its names only when the link holds them).
  function openShared() {
    const m = /#r=([A-Za-z0-9_-]+)/.exec(location.hash);
    if (!m) return false;
    let s;
    try { s = decodeShare(m[1]); } catch (_) { say('分享链接已损坏，无法打开', true); return false; }
    const text = (v) => (typeof v === 'string' ? v : '');
    writeEntries({groomBirth: text(s.g), brideBirth: text(s.b), father: text(s.f), mother: text(s.m),
      groomLunar: !!s.gl, brideLunar: !!s.bl, groomName: text(s.gn), brideName: text(s.bn),
      groomPlace: text(s.gp), bridePlace: text(s.bp), clockTime: !!s.ct});
    if (/^\d{4}-\d\d$/.test(s.from)) fillYearMonth('from', s.from);
    if (/^\d{4}-\d\d$/.test(s.to)) fillYearMonth('to', s.to);
    spanForm.elements.min.value = text(s.min);
    spanForm.elements.filter.value = text(s.only);
    state.entries = readEntries();
    localStorage.setItem(STORE, JSON.stringify(state.entries));
    history.replaceState(null, '', location.href.replace(/#.*$/, ''));
    state.day = /^\d{4}-\d\d-\d\d$/.test(s.day) ? s.day : null;
    show('calendar');
    scan();
    return true;
  }

  // ---- 案例: couples kept in this browser, in the desktop case book's export format (cases.js)
  const caseBook = window.xichenCases;
  let openCase = null; // the number of the case the entries came from, if any
  // A birthplace entry as a case holds it, read by the core: a place of the list (its name as the list
  // writes it, also when typed in 繁體) with its longitude, or a typed longitude; anything else is refused in
  // the core's words, beside its entry.
  async function placeOfEntry(text, field, who) {
    try {
      return await xichen.place((text || '').trim(), who);
    } catch (e) {
      e.field = field;
      throw e;
    }
  }
  async function caseOfEntries() {
    const e = state.entries = readEntries();
    const birth = (field, lunar, who) => {
      if (!e[field]) { const error = new Error('请填写' + who + '出生时刻'); error.field = field; throw error; }
      const b = caseBook.birthOfEntry(e[field], lunar);
      if (b) return b;
      const error = new Error(who + '出生时刻请写作 1988-03-12 08:30' + (lunar ? '（闰月写作 2023-闰2-4 08:30）' : '') + ' 的样子才能存为案例');
      error.field = field;
      throw error;
    };
    const animal = (v) => (ANIMALS.includes(v) && v.length === 1 ? v : null);
    const groom = birth('groomBirth', e.groomLunar, '新郎');
    const bride = birth('brideBirth', e.brideLunar, '新娘');
    groom.place = await placeOfEntry(e.groomPlace, 'groomPlace', '新郎');
    bride.place = await placeOfEntry(e.bridePlace, 'bridePlace', '新娘');
    groom.clockTime = bride.clockTime = !!e.clockTime;
    return {groomName: e.groomName, brideName: e.brideName, groom: groom, bride: bride, father: animal(e.father),
      mother: animal(e.mother), notes: $('#case-notes').value.trim()};
  }
  const caseTitle = (c) => (c.groomName || '新郎') + ' · ' + (c.brideName || '新娘');
  function showOpenCase(c) {
    openCase = c ? c.id : null;
    $('#case-open').textContent = c ? '已打开案例 ' + c.id + '：' + caseTitle(c) : '';
    $('#case-update').hidden = !c;
    $('#case-update').textContent = c ? '更新案例 ' + c.id : '';
  }
  async function drawCases() {
    const list = $('#case-list');
    try {
      const search = $('#case-search').value.trim();
      const cases = await caseBook.list(search);
      state.caseNames = cases.flatMap((c) => [c.groomName, c.brideName]);
      list.replaceChildren(...cases.map((c) => el('li', {'data-case': String(c.id)},
        el('div', {class: 'case-text'}, el('b', null, caseTitle(c)), ' ', el('span', {class: 'case-status'}, c.status),
          el('br'), el('span', {class: 'hint'}, '新郎 ' + caseBook.birthText(c.groom) + '　新娘 ' + caseBook.birthText(c.bride)),
          c.notes ? el('br') : null, c.notes ? el('span', {class: 'hint'}, c.notes) : null),
        el('button', {'data-open': String(c.id), onclick: () => openCaseNumber(c.id)}, '打开'),
        el('button', {'data-delete': String(c.id), onclick: () => deleteCase(c)}, '删除'))));
      if (!cases.length) list.append(el('li', {class: 'hint'}, search ? '没有找到含“' + search + '”的案例' : '还没有案例'));
    } catch (e) { failed(e); }
  }
  // A case's birthplace as the entry shows it: the place's name, or the typed longitude.
  const placeEntry = (p) => (!p ? '' : p.name || String(p.longitude));
  async function openCaseNumber(id) {
    const c = await caseBook.get(id);
    if (!c) { say('案例 ' + id + ' 已不在', true); return drawCases(); }
    writeEntries({groomName: c.groomName, brideName: c.brideName, groomBirth: caseBook.entryOfBirth(c.groom),
      brideBirth: caseBook.entryOfBirth(c.bride), groomLunar: c.groom.calendar === 'lunar',
      brideLunar: c.bride.calendar === 'lunar', father: c.father || UNKNOWN, mother: c.mother || UNKNOWN,
      groomPlace: placeEntry(c.groom.place), bridePlace: placeEntry(c.bride.place),
      clockTime: c.groom.clockTime || c.bride.clockTime});
    localStorage.setItem(STORE, JSON.stringify(state.entries = readEntries()));
    $('#case-notes').value = c.notes;
    showOpenCase(c);
    clearFieldErrors();
    markStale();
    show('entries');
    say('已打开案例 ' + id + '：' + caseTitle(c));
  }
  async function deleteCase(c) {
    if (!window.confirm('删除案例 ' + c.id + '（' + caseTitle(c) + '）？')) return;
    try {
      await caseBook.remove(c.id);
      if (openCase === c.id) showOpenCase(null);
      say('已删除案例 ' + c.id + '：' + caseTitle(c));
      drawCases();
    } catch (e) { failed(e); }
  }
  // 存为新案例 makes a new case of the entries; 更新 saves them into the case they were opened from.
  async function saveCase(asNew) {
    clearFieldErrors();
    try {
      const c = Object.assign({id: asNew || openCase === null ? 0 : openCase}, await caseOfEntries());
      const kept = await caseBook.save(c);
      showOpenCase(kept);
      say('已保存案例 ' + kept.id + '：' + caseTitle(kept));
      drawCases();
    } catch (e) { e.field ? refused(e) : failed(e); }
  }
  $('#case-save').addEventListener('click', () => saveCase(true));
  $('#case-update').addEventListener('click', () => saveCase(false));
  $('#case-new').addEventListener('click', () => {
    writeEntries({groomName: '', brideName: '', groomBirth: '', brideBirth: '', groomLunar: false, brideLunar: false,
      father: '', mother: '', groomPlace: '', bridePlace: '', clockTime: false});
    localStorage.setItem(STORE, JSON.stringify(state.entries = readEntries()));
    $('#case-notes').value = '';
    showOpenCase(null);
    show('entries');
    say('请填写新案例的双方信息，再到“案例”中保存');
  });
  $('#case-search').addEventListener('input', drawCases);
  $('#case-export').addEventListener('click', async () => {
    try {
      const text = await caseBook.exportText();
      const link = el('a', {href: URL.createObjectURL(new Blob([text], {type: 'application/x-ndjson;charset=utf-8'})),
        download: '喜辰通案例.jsonl'});
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 1000);
      say('已导出 ' + text.split('\n').filter((l) => l).length + ' 个案例到 喜辰通案例.jsonl');
    } catch (e) { failed(e); }
  });
  $('#case-import-button').addEventListener('click', () => $('#case-import').click());
  $('#case-import').addEventListener('change', async (ev) => {
    const file = ev.target.files[0];
    ev.target.value = '';
    if (!file) return;
    try {
      const ids = await caseBook.importText(await file.text());
      say('已导入 ' + ids.length + ' 个案例');
      drawCases();
    } catch (e) { say('导入失败：' + e.message, true); }
  });
  drawCases();

  // A printed day carries its whole report.
  window.addEventListener('beforeprint', () => $$('#day details').forEach((d) => { d.open = true; }));

  window.addEventListener('hashchange', () => openShared());

  // ---- offline: the service worker keeps every file
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});

  // The findings' marks, read while the page loads and kept as data, so that opening a day asks for nothing.
  const art = {};
  const artRead = Promise.all(['row_good', 'row_bad'].map((name) => fetch('art/' + name + '.svg')
    .then((r) => r.text()).then((svg) => { art[name] = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg); })));

  Promise.all([xichen.ready, artRead, placesRead]).then(() => {
    window.xichenTimings.interactive = performance.now();
    // 繁體 chosen before: its dictionaries load after the page is ready to use
    if (localStorage.getItem(SCRIPT_STORE)) chooseScript(localStorage.getItem(SCRIPT_STORE));
    document.body.classList.add('ready');
    if (!openShared() && state.entries.groomBirth && state.entries.brideBirth && state.entries.father && state.entries.mother) scan();
  }, failed);
})();
