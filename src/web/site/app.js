// The page: the couple's entries, the 婚期日历 over a span, one day's analysis, 对比, the chart and the
// compatibility report, all through window.xichen (api.js), which runs the xichen tool's commands here.
(function () {
  'use strict';
  const ANIMALS = '鼠牛虎兔龙蛇马羊猴鸡狗猪';
  const WEEKDAYS = ['一', '二', '三', '四', '五', '六', '日'];
  const STORE = 'xichen.entries';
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

  const state = {entries: {}, compare: [], scanRequest: null, day: null};

  // ---- messages
  function say(text, bad) {
    const s = $('#status');
    s.textContent = text || '';
    s.className = bad ? 'bad' : '';
  }
  function failed(error) { say(error.message || String(error), true); }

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
  writeEntries(Object.assign({father: '龙', mother: '蛇'}, state.entries));
  form.addEventListener('input', () => {
    state.entries = readEntries();
    localStorage.setItem(STORE, JSON.stringify(state.entries));
  });

  // The couple as the tool's options: only what the entries hold.
  function couple() {
    const e = state.entries = readEntries();
    if (!e.groomBirth || !e.brideBirth) throw new Error('请先在“双方”中填写新郎、新娘的出生时刻');
    return {groom: e.groomBirth, bride: e.brideBirth, father: e.father, mother: e.mother,
      'groom-lunar': e.groomLunar, 'bride-lunar': e.brideLunar};
  }
  function names() {
    const e = state.entries;
    return {'groom-name': e.groomName || null, 'bride-name': e.brideName || null};
  }

  form.addEventListener('submit', (ev) => {
    ev.preventDefault();
    localStorage.setItem(STORE, JSON.stringify(state.entries = readEntries()));
    show('calendar');
    scan();
  });

  // ---- 婚期日历
  const spanForm = $('#span');
  (function defaultSpan() {
    const now = new Date();
    const ym = (d) => d.getFullYear() + '-' + String(d.getMonth() + 1).padStart(2, '0');
    spanForm.elements.from.value = ym(now);
    spanForm.elements.to.value = ym(new Date(now.getFullYear(), now.getMonth() + 11, 1));
  })();
  spanForm.addEventListener('submit', (ev) => { ev.preventDefault(); scan(); });

  function holidayKind(text) {
    const m = /（(休|班)）$/.exec(text || '');
    return m ? m[1] : '';
  }

  async function scan() {
    let request;
    try {
      const f = spanForm.elements;
      request = Object.assign(couple(), {span: f.from.value + '..' + f.to.value});
    } catch (e) { failed(e); return; }
    const f = spanForm.elements;
    const filtered = Object.assign({}, request);
    if (f.min.value !== '') filtered.threshold = f.min.value; else filtered.all = true;
    if (f.filter.value) filtered[f.filter.value] = true;
    say('正在挑选……');
    try {
      const t0 = performance.now();
      const [every, kept] = await Promise.all([xichen.scan(Object.assign({all: true}, request)), xichen.scan(filtered)]);
      state.scanRequest = filtered;
      drawMonths(every, new Set(kept.rows.map((r) => r[36])), f.from.value, f.to.value);
      $('#scan-share').hidden = false;
      const ms = performance.now() - t0;
      say('已评判 ' + every.rows.length + ' 天，列出 ' + kept.rows.length + ' 天' + (every.notice ? '；' + every.notice : '') +
        '（' + ms.toFixed(0) + ' 毫秒）');
    } catch (e) { failed(e); }
  }

  function drawMonths(every, kept, from, to) {
    const byDate = new Map(every.rows.map((r) => [r[36], r]));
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
        const row = byDate.get(iso);
        const cell = el('button', {class: 'day', 'data-date': iso}, el('b', {}, String(d)));
        if (row) {
          cell.append(el('small', {}, row[38]), el('span', {class: 'score'}, row[1]));
          const kind = holidayKind(row[40]);
          if (kind) cell.append(el('i', {class: kind === '休' ? 'off' : 'work', title: row[40]}, kind));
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

  // ---- one day's analysis: the verdict, the findings (吉 red, 凶 black), the advice
  async function openDay(iso) {
    let request;
    try { request = Object.assign(couple(), {date: iso}); } catch (e) { failed(e); return; }
    $$('.day.open').forEach((c) => c.classList.remove('open'));
    const cell = $('.day[data-date="' + iso + '"]');
    if (cell) cell.classList.add('open');
    state.day = iso;
    try {
      const [a, info] = await Promise.all([xichen.analyze(request), xichen.lunar({args: [iso]})]);
      drawDay(iso, a, info);
      say('');
    } catch (e) { failed(e); }
  }

  function drawDay(iso, a, info) {
    const good = a.findings.filter((f) => f.verdict === '吉').length;
    const bad = a.findings.filter((f) => f.bad);
    const box = $('#day');
    box.hidden = false;
    box.textContent = '';
    const holiday = info.holiday ? ' · ' + info.holiday.name + '（' + info.holiday.kind + '）' : '';
    box.append(
      el('header', {},
        el('h3', {}, iso + ' 星期' + WEEKDAYS[info.weekday - 1]),
        el('p', {}, '农历' + info.text.replace(/\s+属相：.*/, '') + (info.term ? ' · ' + info.term : '') + holiday),
        el('button', {class: 'close', 'aria-label': '关闭', onclick: () => { box.hidden = true; }}, '×')),
      el('p', {class: 'verdict ' + (bad.length ? 'has-bad' : 'all-good')},
        bad.length ? '吉 ' + good + ' 项 · 凶 ' + bad.length + ' 项' : '吉 ' + good + ' 项，无凶项'),
      bad.length ? el('p', {class: 'hits'}, '所犯：' + bad.map((f) => f.item).join('、')) : null,
      el('div', {class: 'share-row'},
        el('button', {onclick: () => addCompare(iso)}, '加入对比'),
        el('button', {onclick: () => download('analyze', Object.assign(couple(), names(), {date: iso}), 'html')}, '下载报告（网页）'),
        el('button', {onclick: () => download('analyze', Object.assign(couple(), names(), {date: iso}), 'ics')}, '下载日历（.ics）'),
        el('button', {onclick: () => window.print()}, '打印')),
      el('h4', {}, '分析结果'));
    const list = el('ul', {class: 'findings'});
    for (const f of a.findings) {
      const mark = f.verdict === '吉' ? 'good' : f.verdict === '凶' ? 'bad' : 'even';
      list.append(el('li', {class: mark},
        el('img', {src: f.bad ? art.row_bad : art.row_good, alt: ''}),
        el('span', {class: 'item'}, f.item),
        el('span', {class: 'result'}, f.result),
        el('span', {class: 'mark'}, f.verdict)));
    }
    box.append(list, el('h4', {}, '建议'), el('pre', {class: 'advice'}, a.advice + (a.advice2 ? '\n' + a.advice2 : '')));
    if (a.almanac) box.append(almanacSection(a.almanac, a.luckyHours));
    box.append(el('details', {}, el('summary', {}, '分析报告全文'), el('pre', {class: 'report'}, a.report)));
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

  // ---- 对比 of 2–4 days
  function addCompare(iso) {
    if (!state.compare.includes(iso)) {
      if (state.compare.length >= 4) { say('最多对比 4 天', true); return; }
      state.compare.push(iso);
      state.compare.sort();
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
        drawCompareDays();
      }}, '×')));
    $('#compare-count').textContent = state.compare.length ? String(state.compare.length) : '';
  }
  $('#compare-run').addEventListener('click', async () => {
    try {
      const c = await xichen.compare(Object.assign(couple(), {args: state.compare}));
      const table = el('table', {class: 'compare'});
      const head = el('tr', {}, el('th', {}, '项目'));
      c.days.forEach((d) => head.append(el('th', {}, d.date)));
      table.append(head);
      const line = (title, cells, cls) => {
        const tr = el('tr', {}, el('th', {}, title));
        cells.forEach((v) => tr.append(el('td', {class: v === '吉' ? 'good' : v === '凶' ? 'bad' : cls || ''}, String(v))));
        table.append(tr);
      };
      line('评分', c.days.map((d) => d.score), 'score');
      line('星期', c.days.map((d) => '星期' + WEEKDAYS[d.weekday - 1]));
      line('农历', c.days.map((d) => d.lunarDate));
      line('日柱', c.days.map((d) => d.dayPillar));
      line('假日', c.days.map((d) => (d.holiday ? d.holiday.name + '（' + d.holiday.kind + '）' : '')));
      c.rules.forEach((r) => line(r.rule, r.cells));
      const box = $('#compare-table');
      box.textContent = '';
      box.append(table);
      say('');
    } catch (e) { failed(e); }
  });

  // ---- the chart and the compatibility report
  function person(who) {
    const e = state.entries = readEntries();
    const birth = who === 'groom' ? e.groomBirth : e.brideBirth;
    if (!birth) throw new Error('请先在“双方”中填写出生时刻');
    if (who === 'groom' ? e.groomLunar : e.brideLunar) throw new Error('八字排盘按公历出生时刻，请把农历换作公历输入');
    return {birth: birth, sex: who === 'groom' ? '男' : '女'};
  }
  $('#chart-run').addEventListener('click', async () => {
    try {
      const r = await xichen.chart(person($('input[name=who]:checked').value));
      $('#chart-report').textContent = r.report;
      $('[data-share=chart-html]').hidden = false;
      say('');
    } catch (e) { failed(e); }
  });
  function matchRequest() {
    const c = couple(), n = names();
    return {man: c.groom, woman: c.bride, 'man-lunar': c['groom-lunar'], 'woman-lunar': c['bride-lunar'],
      'man-name': n['groom-name'], 'woman-name': n['bride-name']};
  }
  $('#match-run').addEventListener('click', async () => {
    try {
      const r = await xichen.match(matchRequest());
      $('#match-report').textContent = r.report;
      $('[data-share=match-html]').hidden = false;
      say('');
    } catch (e) { failed(e); }
  });

  // ---- share: documents made here, saved by the browser
  async function download(command, request, format) {
    try {
      const text = await xichen[format](command, request);
      const stem = {analyze: '婚期分析-' + request.date, scan: '吉日表', chart: '八字排盘', match: '八字合婚'}[command];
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
      if (what === 'scan-html' || what === 'scan-ics')
        download('scan', Object.assign({}, state.scanRequest, names()), what.slice(5));
      else if (what === 'chart-html') download('chart', person($('input[name=who]:checked').value), 'html');
      else if (what === 'match-html') download('match', matchRequest(), 'html');
    } catch (e) { failed(e); }
  }));

  // ---- offline: the service worker keeps every file
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});

  // The findings' marks, read while the page loads and kept as data, so that opening a day asks for nothing.
  const art = {};
  const artRead = Promise.all(['row_good', 'row_bad'].map((name) => fetch('art/' + name + '.svg')
    .then((r) => r.text()).then((svg) => { art[name] = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg); })));

  Promise.all([xichen.ready, artRead]).then(() => {
    window.xichenTimings.interactive = performance.now();
    document.body.classList.add('ready');
    if (state.entries.groomBirth && state.entries.brideBirth) scan();
  }, failed);
})();
