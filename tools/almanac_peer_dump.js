// Writes the answers of the npm package lunar-javascript for every day of 2020-2030 (the almanac test's
// reference). Install the package outside the repository and run
//   NODE_PATH=<its node_modules> node tools/almanac_peer_dump.js > tests/data/almanac/lunar_javascript_2020_2030.tsv
// Lines:
//   N <number> <name>                       a 神煞 name and the number the day lines use for it
//   P <pair> <彭祖 stem> <彭祖 branch> <喜> <福> <财> <阳贵> <阴贵> <胎神>   once per day pair
//   D <date> <建除> <day god> <黄道|黑道> <冲 pair> <冲 animal> <煞> <宿> <宿 luck> <12 hour gods> <吉神> <凶神>
// Hour gods are twelve digits from 子 to 亥, each the god's place (0-9, a, b) in the order of TWELVE; 吉神 and 凶神 are numbers joined by "," ("-": none).
'use strict';
const {Solar} = require('lunar-javascript');

const TWELVE = ['青龙', '明堂', '天刑', '朱雀', '金匮', '天德', '白虎', '玉堂', '天牢', '玄武', '司命', '勾陈'];
const names = new Map();
const out = [];
const pairs = new Map();
const code = (list) => list.length === 0 ? '-' : list.map((n) => {
  if (!names.has(n)) names.set(n, names.size);
  return names.get(n);
}).join(',');

for (let t = Date.UTC(2020, 0, 1); t <= Date.UTC(2030, 11, 31); t += 86400000) {
  const d = new Date(t);
  const solar = Solar.fromYmd(d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate());
  const l = solar.getLunar();
  const pair = l.getDayInGanZhi();
  const perPair = [l.getPengZuGan(), l.getPengZuZhi(), l.getDayPositionXi(), l.getDayPositionFu(),
    l.getDayPositionCai(), l.getDayPositionYangGui(), l.getDayPositionYinGui(),
    l.getDayPositionTai().split(' ')[0]].join('\t');
  if (pairs.has(pair) && pairs.get(pair) !== perPair) throw new Error('not a function of the day pair: ' + pair);
  pairs.set(pair, perPair);
  const chong = l.getDayChongDesc().match(/^\((..)\)(.)$/);
  const hours = l.getTimes().slice(0, 12).map((h) => {
    const i = TWELVE.indexOf(h.getTianShen());
    if (i < 0) throw new Error('hour god ' + h.getTianShen());
    return i.toString(16);
  }).join('');
  out.push(['D', solar.toYmd(), l.getZhiXing(), l.getDayTianShen(), l.getDayTianShenType(), chong[1], chong[2],
    l.getDaySha(), l.getXiu(), l.getXiuLuck(), hours, code(l.getDayJiShen()), code(l.getDayXiongSha())].join('\t'));
}
const lines = ['# lunar-javascript ' + require('lunar-javascript/package.json').version + ', 2020-01-01 .. 2030-12-31'];
for (const [n, i] of names) lines.push(['N', i, n].join('\t'));
for (const [p, v] of pairs) lines.push(['P', p, v].join('\t'));
process.stdout.write(lines.concat(out).join('\n') + '\n');
