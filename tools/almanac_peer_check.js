// Prints how often the almanac page's 宜 and 忌 agree with the two npm peers over 2020-2030: lunar-javascript (a
// folk table of unknown origin) and lunisolar with @lunisolar/plugin-thegods (the book's rules, with known
// faults). Information only, not a pass mark. Install the peers outside the repository and run
//   NODE_PATH=<their node_modules> node tools/almanac_peer_check.js <path of the built xichen>
// For each act it prints the share of days with the same standing (宜, 忌 or neither), and for 嫁娶 the
// disagreements grouped by the reasons the page gives.
'use strict';
const {execFileSync} = require('child_process');
const {Solar} = require('lunar-javascript');
const lunisolar = require('lunisolar');
const thegods = require('@lunisolar/plugin-thegods');
lunisolar.extend(thegods.theGods || thegods.default || thegods);

const xichen = process.argv[2];
if (!xichen) {
  console.error('usage: node tools/almanac_peer_check.js <xichen>');
  process.exit(2);
}
const dates = [];
for (let t = Date.UTC(2020, 0, 1); t <= Date.UTC(2030, 11, 31); t += 86400000)
  dates.push(new Date(t).toISOString().slice(0, 10));
const ours = execFileSync(xichen, ['almanac', '-', '--json'], {input: dates.join('\n') + '\n', maxBuffer: 1 << 30})
  .toString().trim().split('\n').map((l) => JSON.parse(l));

// The act as each source spells it: ours (通书六十事), lunar-javascript, lunisolar (traditional characters).
const ACTS = [['嫁娶', '嫁娶', '嫁娶'], ['纳采问名', '纳采', '納采問名'], ['安床', '安床', '安牀'],
  ['结婚姻', '订盟', '結婚姻'], ['移徙', '移徙', '般移'], ['会亲友', '会亲友', '宴會']];
const standing = (yi, ji, act) => yi.includes(act) ? '宜' : ji.includes(act) ? '忌' : '—';

const rows = dates.map((date, i) => {
  const [y, m, d] = date.split('-').map(Number);
  const l = Solar.fromYmd(y, m, d).getLunar();
  const s = lunisolar(date).theGods.getActs(0, true);
  const page = ours[i];
  return {date, page, L: [l.getDayYi(), l.getDayJi()], S: [s.good, s.bad],
    O: [page.yi.map((v) => v.act), page.ji.map((v) => v.act)]};
});

console.log('days: ' + rows.length + ' (' + dates[0] + ' .. ' + dates[dates.length - 1] + ')');
for (const [o, l, s] of ACTS) {
  let withL = 0, withS = 0, lWithS = 0;
  for (const r of rows) {
    const a = standing(...r.O, o), b = standing(...r.L, l), c = standing(...r.S, s);
    withL += a === b; withS += a === c; lWithS += b === c;
  }
  const pct = (n) => (100 * n / rows.length).toFixed(1) + ' %';
  console.log(`${o}: same standing as lunar-javascript ${pct(withL)}, as lunisolar ${pct(withS)}` +
    ` (the peers with each other ${pct(lWithS)})`);
}

// 嫁娶: the disagreements by the page's standing, the peer's, and the reasons the page gives.
for (const [peer, key] of [['lunisolar', 'S'], ['lunar-javascript', 'L']]) {
  const classes = new Map();
  for (const r of rows) {
    const a = standing(...r.O, '嫁娶'), b = standing(...r[key], '嫁娶');
    if (a === b) continue;
    const verdict = [...r.page.yi, ...r.page.ji].find((v) => v.act === '嫁娶');
    const gods = r.page.goodGods.concat(r.page.badGods).join(' ');
    const why = verdict ? verdict.why.join('、') : '无宜忌神煞或宜忌相抵：' + gods;
    const k = `ours ${a} / ${peer} ${b}: ${why}`;
    classes.set(k, (classes.get(k) || 0) + 1);
  }
  console.log(`\n嫁娶 against ${peer}, the largest classes of disagreement:`);
  [...classes].sort((x, y) => y[1] - x[1]).slice(0, 25).forEach(([k, n]) => console.log(String(n).padStart(5) + '  ' + k));
}
