#!/usr/bin/python3
"""The web page in a real browser (headless Chromium driven by Selenium).

  page_test.py SITE_DIR XICHEN [SHOTS_DIR]

(a) window.xichen answers a table of requests exactly as `xichen … --json` does, byte for byte, errors included,
    and again in 繁體 (--traditional, tw and hk) with the tool's reports and documents;
(b) a user enters a couple, scans a span, opens a day, compares two days and downloads the day's .ics;
(c) with the server stopped the page reloads from its service worker and still computes; after the page has
    loaded (and its service worker has kept the files) nothing is requested from anywhere;
(d) at a phone's 390×844 and a desktop's 1280×900: errors beside their entry and at the top of the view with
    the old result greyed and marked, messages in the page's words, births as people write them, reports
    without sideways scrolling but for a table in its own box, the Chinese month pickers, the day's score and
    what it hits, badges clear of the day numbers, the legend, printing, download names, 对比 kept, parents
    not known (不详) not judged, a link that reopens the result, and the script choice (简体 / 繁體（台灣）/
    繁體（香港）): every word the page shows converted as the tool converts, the names as typed, the choice kept.
It also takes a phone-sized and a desktop-sized screenshot and measures the load and a 12-month scan.
"""
import base64
import datetime
import functools
import http.server
import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

SITE, XICHEN = sys.argv[1], sys.argv[2]
SHOTS = sys.argv[3] if len(sys.argv) > 3 else None
if SHOTS:
    os.makedirs(SHOTS, exist_ok=True)
NOW = "2025-01-01 12:00:00"
# The birthplaces of the program's table (name, longitude), as the window lists them.
PLACES = [(l.split("\t")[0], float(l.split("\t")[1])) for l in open(os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "calendar", "places_china.tsv"), encoding="utf-8")
    if l.strip() and not l.startswith("#")]
COUPLE = {"groom": "1988-03-12 08:30", "bride": "1990-07-21 14:05"}
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


class Server:
    """The site on a local port; remembers every path asked for."""

    def __init__(self, root):
        self.asked = []
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                server.asked.append(self.path)

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=root))
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def cli_words(command, request, fmt="json"):
    """The command line of a request, written independently of the page's own translation."""
    words = [command]
    for key, value in request.items():
        if key == "args" or value is False or value is None:
            continue
        if value is True:
            words += ["--" + key]
        elif key == "traditional":  # its value only joined, as --traditional=hk
            words += ["--traditional=" + str(value)]
        else:
            words += ["--" + key, str(value)]
    words += [str(a) for a in request.get("args", [])]
    return words + (["--" + fmt] if fmt else [])


def xichen_cli(words):
    return subprocess.run([XICHEN] + words, capture_output=True)


def call(driver, script, *args):
    """Runs an async script whose last argument is the callback; returns [ok, value]."""
    return driver.execute_async_script(script, *args)


API_CALL = """
const [command, request, fmt, done] = arguments;
const p = fmt === 'json-object' ? xichen[command](request) : xichen.text(command, request, fmt);
p.then(v => done([true, v]), e => done([false, e.message, e.stderr || null]));
"""

# (command, request) pairs: every command, Gregorian and lunar entries, filters, errors.
REQUESTS = [
    ("analyze", dict(COUPLE, date="2025-10-12", now=NOW)),
    ("analyze", dict(COUPLE, date="2025-10-01", quick=True, father="虎", mother="兔", now=NOW)),
    ("analyze", {"groom": "1988-1-25 08:30", "bride": "1990-6-1 14:05", "date": "2025-08-20", "quick": True,
                 "groom-lunar": True, "bride-lunar": True, "now": NOW}),
    ("scan", dict(COUPLE, span="2025-09..2026-08", all=True, now=NOW)),
    ("scan", dict(COUPLE, year=2025, **{"from": 9}, to=12, threshold=90, **{"days-off": True}, now=NOW)),
    ("scan", dict(COUPLE, span="2025-09..2026-05", **{"holidays-only": True}, exclude="2025-10-01,2025-10-02")),
    ("scan", dict(COUPLE, span="2024-01..2026-12", all=True, father="马", mother="鸡")),
    ("scan", dict(COUPLE, span="2048-10..2049-03", all=True, now=NOW)),
    ("compare", dict(COUPLE, args=["2025-10-01", "2025-10-04", "2026-05-01"])),
    ("chart", {"birth": "1990-07-21 14:05:00", "sex": "女", "now": NOW}),
    ("chart", {"birth": "1988-03-12 08:30:00", "sex": "男", "useful": "木火", "now": NOW}),
    ("match", {"man": "1988-03-12 08:30", "woman": "1990-07-21 14:05", "man-name": "张三", "now": NOW}),
    ("match", {"man": "1988-1-25 08:30", "woman": "1990-6-1 14:05", "man-lunar": True, "woman-lunar": True,
               "now": NOW}),
    ("analyze", {"groom": "2023-闰2-4 08:30", "groom-lunar": True, "bride": "1990-07-21 14:05", "date": "2025-10-12",
                 "quick": True, "now": NOW}),
    ("chart", {"birth": "2023-闰2-4 08:30", "lunar": True, "sex": "男", "now": NOW}),
    ("chart", {"birth": "1988-1-25 08:30", "lunar": True, "sex": "女", "place": "烏魯木齊", "now": NOW}),
    ("lunar", {"args": ["2024-02-10"]}),
    ("almanac", {"args": ["2026-02-17"]}),
    ("almanac", {"args": ["2026-02-04", "2026-08-12", "2049-01-01"]}),
    ("lunar", {"args": ["2025-10-01", "2026-02-17", "2048-12-31"]}),
    ("lunar", {"args": [str(datetime.date(2023, 1, 1) + datetime.timedelta(days=n)) for n in range(0, 1100, 3)]}),
    ("terms", {"args": [2024]}),
    ("terms", {"args": [1880]}),
    # refused requests: the same message as the tool's error line
    ("analyze", dict(COUPLE, date="2025-02-30")),
    ("analyze", dict(COUPLE, date="2025-10-12", father="猫")),
    ("scan", dict(COUPLE, span="2025-09..2029-12")),
    ("compare", dict(COUPLE, args=["2025-10-01"])),
    ("lunar", {"args": ["1900-01-01"]}),
    ("chart", {"birth": "1990-07-21 14:05:00", "sex": "x"}),
    ("terms", {"args": [2024], "bogus": True}),
    # births as people write them, and a parent not known
    ("analyze", {"groom": "1988年3月12日 08:30", "bride": "１９９０／７／２１ １４：０５", "date": "2025-10-12", "now": NOW}),
    ("scan", dict(COUPLE, span="2025-09..2025-12", all=True, father="不详", mother="兔", now=NOW)),
    ("compare", dict(COUPLE, father="虎", mother="不详", args=["2025-10-01", "2025-10-04"])),
    ("analyze", {"groom": "1988.3.12", "bride": "1990-07-21 14:05", "date": "2025-10-12"}),
] + [
    # birthplaces: true solar time from the build's table of the equation of time, to the tool's second
    ("chart", {"birth": "1990-07-21 14:05:00", "sex": "女", "place": "乌鲁木齐", "now": NOW}),
    ("chart", {"birth": "1988-03-12 08:30:00", "sex": "男", "longitude": "-73.94", "now": NOW}),
    ("chart", {"birth": "1990-02-04 11:40:00", "sex": "男", "place": "拉萨", "now": NOW}),  # 立春 on either side
    ("chart", {"birth": "1988-07-10 14:30:00", "sex": "女", "place": "上海", "clock-time": True, "now": NOW}),
    ("chart", {"birth": "1901-02-19 00:30:00", "sex": "男", "place": "乌鲁木齐"}),  # before the calendar's first day
    ("chart", {"birth": "2048-12-31 23:50:00", "sex": "女", "longitude": "150"}),  # after its last
    ("analyze", dict(COUPLE, date="2025-10-12", now=NOW, **{"groom-place": "乌鲁木齐", "bride-place": "台北"})),
    ("analyze", dict(COUPLE, date="2025-10-12", quick=True, **{"groom-longitude": "87.6", "bride-place": "臺北"})),
    ("analyze", {"groom": "1988-07-10 14:30", "bride": "1990-07-21 14:05", "date": "2025-10-12", "clock-time": True,
                 "groom-place": "哈尔滨", "bride-longitude": "100.25", "now": NOW}),
    ("analyze", {"groom": "1988-07-10 14:30", "bride": "1990-07-21 14:05", "date": "2025-10-12",
                 "groom-place": "广州", "now": NOW}),  # a summer's birth read as standard time: the warning
    ("analyze", {"groom": "1988-1-25 08:30", "bride": "1990-6-1 14:05", "date": "2025-08-20", "groom-lunar": True,
                 "bride-lunar": True, "groom-place": "成都", "bride-place": "烏魯木齊", "now": NOW}),
    ("scan", dict(COUPLE, span="2025-09..2026-08", all=True, now=NOW, **{"groom-place": "乌鲁木齐",
                                                                         "bride-longitude": "121.5"})),
    ("scan", {"groom": "2023-闰2-4 08:30", "groom-lunar": True, "bride": "1987-06-01 00:20", "clock-time": True,
              "bride-place": "西宁", "span": "2025-09..2025-12", "threshold": 80, "now": NOW}),
    ("compare", dict(COUPLE, args=["2025-10-01", "2025-10-04"], **{"groom-place": "拉萨", "bride-place": "香港"})),
    ("match", {"man": "1988-03-12 08:30", "woman": "1990-07-21 14:05", "man-place": "乌鲁木齐",
               "woman-longitude": "-0.1", "now": NOW}),
    ("match", {"man": "1988-1-25 08:30", "woman": "1991-07-01 12:30", "man-lunar": True, "clock-time": True,
               "man-place": "昆明", "woman-place": "澳门", "now": NOW}),
    # birthplaces refused: the same message as the tool's error line
    ("analyze", dict(COUPLE, date="2025-10-12", **{"groom-place": "火星"})),
    ("analyze", dict(COUPLE, date="2025-10-12", **{"bride-longitude": "181"})),
    ("scan", dict(COUPLE, span="2025-09..2025-12", **{"bride-place": "北京", "bride-longitude": "116"})),
    ("chart", {"birth": "1990-07-21 14:05:00", "sex": "女", "longitude": "87.6x"}),
    ("chart", {"birth": "1988-04-17 02:30:00", "sex": "女", "place": "北京", "clock-time": True}),  # a skipped hour
    ("match", {"man": "1988-03-12 08:30", "woman": "1990-07-21 14:05", "woman-place": "Paris"}),
    ("chart", {"birth": "1850-06-01 12:00:00", "sex": "男", "place": "北京"}),  # outside the table as the range
    ("chart", {"birth": "2024-闰4-1 08:30", "lunar": True, "sex": "男"}),  # a leap month the year lacks
    ("analyze", {"groom": "2100-01-01 08:00", "bride": "1990-07-21 14:05", "date": "2025-10-12",
                 "groom-longitude": "87.6"}),
]
DOCUMENTS = [
    ("analyze", dict(COUPLE, date="2025-10-12", now=NOW, **{"groom-name": "张三", "bride-name": "李四"}), "html"),
    ("analyze", dict(COUPLE, date="2025-10-12", now=NOW), "ics"),
    ("scan", dict(COUPLE, span="2025-09..2026-02", threshold=90, now=NOW), "ics"),
    ("match", {"man": "1988-03-12 08:30", "woman": "1990-07-21 14:05", "now": NOW}, "html"),
    ("chart", {"birth": "1990-07-21 14:05:00", "sex": "女", "place": "乌鲁木齐", "now": NOW}, "html"),
    ("analyze", dict(COUPLE, date="2025-10-12", now=NOW, **{"groom-place": "乌鲁木齐", "bride-longitude": "121.5"}),
     "html"),
    ("match", {"man": "1988-03-12 08:30", "woman": "1990-07-21 14:05", "man-place": "兰州", "now": NOW}, "html"),
]


def api_table(driver):
    for command, request in REQUESTS:
        words = cli_words(command, request)
        cli = xichen_cli(words)
        name = " ".join(words)
        text = call(driver, API_CALL, command, request, "json")
        obj = call(driver, API_CALL, command, request, "json-object")
        if cli.returncode == 0:
            check(text[0] and text[1].encode() == cli.stdout, "same bytes as xichen: " + name)
            lines = [json.loads(l) for l in cli.stdout.decode().splitlines() if l.strip()]
            check(obj[0] and obj[1] == (lines[0] if len(lines) == 1 else lines), "same object: " + name)
        else:
            line = cli.stderr.decode().strip()
            check(not text[0] and text[2] == line and line.startswith("xichen: error: ") and
                  text[1] == line[len("xichen: error: "):], "same error as xichen: " + name + " → " + line)
    traditional_table(driver)
    # The birthplaces the page offers are the list the window offers: the program's own table, in its order.
    places = driver.execute_async_script("xichen.places().then(arguments[0])")
    check([(p["name"], p["longitude"]) for p in places] == PLACES, "the page's birthplaces are the list's %d" % len(PLACES))
    for command, request, fmt in DOCUMENTS:
        words = cli_words(command, request, fmt)
        text = call(driver, API_CALL, command, request, fmt)
        check(text[0] and text[1].encode() == xichen_cli(words).stdout, "same document: " + " ".join(words))


# 繁體: the whole table again in Taiwan's and Hong Kong's script, and the tool's reports and documents, which
# convert whole texts of aligned columns; names stay as typed; a bad value or a bad request is refused in the
# tool's converted words.
TRADITIONAL_REPORTS = [
    ("analyze", dict(COUPLE, date="2025-10-12", now=NOW, **{"groom-name": "张三", "bride-name": "李干"}), ""),
    ("scan", dict(COUPLE, span="2025-09..2026-08", threshold=80, now=NOW), ""),
    ("compare", dict(COUPLE, args=["2025-10-01", "2025-10-04", "2026-05-01"]), ""),
    ("chart", {"birth": "1990-07-21 14:05:00", "sex": "女", "now": NOW}, ""),
    ("match", {"man": "1988-03-12 08:30", "woman": "1990-07-21 14:05", "man-name": "冲丑", "now": NOW}, ""),
    ("almanac", {"args": ["2026-02-04", "2026-08-12"]}, ""),
    ("analyze", dict(COUPLE, date="2025-10-12", now=NOW, **{"groom-name": "张三"}), "html"),
    ("scan", dict(COUPLE, span="2025-09..2026-02", threshold=90, now=NOW), "ics"),
    ("match", {"man": "1988-03-12 08:30", "woman": "1990-07-21 14:05", "now": NOW}, "html"),
    ("scan", dict(COUPLE, span="2025-09..2026-02", threshold=90, now=NOW), "csv"),
    ("analyze", dict(COUPLE, date="2025-02-30"), ""),
]


def traditional_table(driver):
    first = driver.execute_script("return performance.getEntriesByType('resource')"
                                  ".filter(e => e.name.includes('/opencc/')).length")
    check(first == 0, "no dictionary is fetched before 繁體 is asked for")
    for code in (True, "tw", "hk"):
        cases = [(c, r, "json") for c, r in REQUESTS] + TRADITIONAL_REPORTS if code != True else TRADITIONAL_REPORTS
        same = 0
        for command, request, fmt in cases:
            request = dict(request, traditional=code)
            words = cli_words(command, request, fmt)
            cli = xichen_cli(words)
            text = call(driver, API_CALL, command, request, fmt)
            if cli.returncode == 0:
                ok = text[0] and text[1].encode() == cli.stdout
                if not ok or fmt != "json":
                    check(ok, "same bytes as xichen in 繁體: " + " ".join(words))
            else:
                line = cli.stderr.decode().strip()
                ok = not text[0] and text[2] == line
                check(ok, "same converted error as xichen: " + " ".join(words) + " → " + line)
            same += ok
        check(same == len(cases), "繁體 %s: %d of %d requests byte for byte as xichen" % (code, same, len(cases)))
    # what converts: the Simplified source differs, the names as typed do not (张三 stays, 冲 becomes 沖)
    report = call(driver, API_CALL, "match", dict(TRADITIONAL_REPORTS[4][1], traditional="hk"), "")
    check(report[0] and "男方姓名：冲丑" in report[1] and "農曆" in report[1] and "农历" not in report[1] and
          "冲" not in report[1].replace("冲丑", ""), "a report in 繁體 keeps the name 冲丑 as typed")
    bogus = call(driver, API_CALL, "lunar", {"args": ["2024-02-10"], "traditional": "cn"}, "json")
    line = xichen_cli(["lunar", "2024-02-10", "--traditional=cn", "--json"]).stderr.decode().strip()
    check(not bogus[0] and bogus[2] == line and "tw" in line, "an unknown script is the tool's error: " + line)
    # the page's converter is the tool's, with the almanac's own words and the columns of a table kept
    got = driver.execute_async_script("""const [cases, done] = arguments;
      Promise.all(cases.map(([text, tw, hk]) => Promise.all([xichen.convert(text, 'tw'), xichen.convert(text, 'hk')])))
        .then(done, e => done(String(e)));""", CONVERTED)
    wrong = [(c[0], g) for c, g in zip(CONVERTED, got if isinstance(got, list) else [None] * len(CONVERTED))
             if g != [c[1], c[2]]]
    check(not wrong, "xichen.convert as the tool converts (Taiwan, Hong Kong): %s" % wrong)
    bad = driver.execute_async_script("xichen.convert('农历', 'cn').then(arguments[0], e => arguments[0](e.message))")
    check(bad == '字体 "cn" 无效，应为 tw（台湾）或 hk（香港）', "xichen.convert refuses an unknown script: " + bad)


# Simplified, Taiwan, Hong Kong: the almanac's words over OpenCC's, the regions' own forms, one 凶 throughout, a
# wider phrase taking from the blanks after it.
CONVERTED = [
    ("丑时 六冲 日冲鼠 年干", "丑時 六沖 日沖鼠 年干", "丑時 六沖 日沖鼠 年干"),
    ("相貌丑陋 容易冲动 做事干脆", "相貌醜陋 容易衝動 做事乾脆", "相貌醜陋 容易衝動 做事乾脆"),
    ("婚期日历 农历 闰四月", "婚期日曆 農曆 閏四月", "婚期日曆 農曆 閏四月"),
    ("家里 卫生 本程序 分析项目", "家裡 衛生 本程式 分析項目", "家裏 衞生 本程序 分析項目"),
    ("吉凶 凶星 凶日", "吉凶 凶星 凶日", "吉凶 凶星 凶日"),
    ("内存    甲子    1\r\n程序    乙丑    2\r\n", "記憶體  甲子    1\r\n程式    乙丑    2\r\n",
     "內存    甲子    1\r\n程序    乙丑    2\r\n"),
]


def wait(driver, condition, what, timeout=20):
    try:
        WebDriverWait(driver, timeout).until(lambda d: condition(d))
        return True
    except Exception:
        check(False, "waited for " + what)
        return False


def tap(driver, element):
    driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", element)
    element.click()


def pick_span(driver, first, last):
    """Sets the span with the page's own year and month pickers."""
    for name, value in (("from", first), ("to", last)):
        year, month = value.split("-")
        driver.execute_script("""const [name, year, month] = arguments;
          for (const [part, v] of [['year', year], ['month', month]]) {
            const s = document.querySelector('select[data-ym="' + name + '"][data-part=' + part + ']');
            if (!Array.from(s.options).some(o => o.value === v)) s.append(new Option(v, v));
            s.value = v; s.dispatchEvent(new Event('change', {bubbles: true})); }""", name, year, month)


def choose(driver, name, value):
    driver.execute_script("""const f = document.getElementById('couple').elements[arguments[0]];
      f.value = arguments[1]; f.dispatchEvent(new Event('input', {bubbles: true}));""", name, value)


def walk(driver, downloads):
    """A couple on a phone: entries, a span, a day, two days compared, the day's .ics."""
    check(driver.execute_script("return getComputedStyle(document.getElementById('scan-share')).display") == "none",
          "no scan download buttons before a scan")
    form = driver.find_element(By.ID, "couple")
    form.find_element(By.NAME, "groomName").send_keys("张三")
    form.find_element(By.NAME, "groomBirth").send_keys(COUPLE["groom"])
    form.find_element(By.NAME, "brideName").send_keys("李四")
    form.find_element(By.NAME, "brideBirth").send_keys(COUPLE["bride"])
    choose(driver, "father", "龙")
    choose(driver, "mother", "蛇")
    if SHOTS:
        driver.save_screenshot(os.path.join(SHOTS, "web-phone-entries.png"))
    pick_span(driver, "2025-09", "2026-02")
    form.find_element(By.CSS_SELECTOR, "button[type=submit]").click()
    check(driver.find_element(By.ID, "calendar").is_displayed(), "submitting the entries opens 婚期日历")
    wait(driver, lambda d: len(d.find_elements(By.CSS_SELECTOR, ".day .score")) >= 181, "the scanned span")
    check(len(driver.find_elements(By.CSS_SELECTOR, ".month")) == 6, "six months drawn for 2025-09..2026-02")
    if SHOTS:
        driver.execute_script("window.scrollTo(0, 0)")
        driver.save_screenshot(os.path.join(SHOTS, "web-phone.png"))
    badges = [b.text for b in driver.find_elements(By.CSS_SELECTOR, ".day i")]
    check("休" in badges and "班" in badges, "休 and 班 badges on the grid")
    stored = json.loads(driver.execute_script("return localStorage.getItem('xichen.entries')"))
    check(stored.get("groomBirth") == COUPLE["groom"] and stored.get("brideName") == "李四",
          "the entries are kept in local storage")

    # the days-off filter: every kept day is a day off
    driver.find_element(By.CSS_SELECTOR, "input[name=filter][value=days-off]").click()
    driver.find_element(By.CSS_SELECTOR, "#span button[type=submit]").click()
    time.sleep(0.5)
    wait(driver, lambda d: "列出" in d.find_element(By.ID, "status").text, "the filtered scan")
    kept = driver.execute_script(
        "return Array.from(document.querySelectorAll('.day:not(.dim)')).map(c => c.dataset.date)")
    cli = json.loads(xichen_cli(cli_words("scan", dict(COUPLE, span="2025-09..2026-02", all=True,
                                                       **{"days-off": True}))).stdout)
    check(kept == [r[36] for r in cli["rows"]], "the grid keeps exactly the days off xichen lists (%d)" % len(kept))
    marked = driver.execute_script("""return Array.from(document.querySelectorAll('.day i.yi')).map(i =>
        i.closest('.day').dataset.date)""")
    every = json.loads(xichen_cli(cli_words("scan", dict(COUPLE, span="2025-09..2026-02", all=True))).stdout)
    check(marked and set(marked) == {r[36] for r in every["rows"] if r[42] == "宜"},
          "the grid marks the days the almanac holds 宜嫁娶 (%d)" % len(marked))

    tap(driver, driver.find_element(By.CSS_SELECTOR, '.day[data-date="2025-10-01"]'))
    wait(driver, lambda d: d.find_element(By.ID, "day").is_displayed() and
         "分析结果" in d.find_element(By.ID, "day").text, "the day's analysis")
    day = driver.find_element(By.ID, "day").text
    analysis = json.loads(xichen_cli(cli_words("analyze", dict(COUPLE, date="2025-10-01"))).stdout)
    bad = [f["item"] for f in analysis["findings"] if f["bad"]]
    check(day.index("2025-10-01") < day.index("凶 %d 项" % len(bad)) < day.index("分析结果") < day.index("建议"),
          "the day opens with its verdict, then the findings, then the advice")
    marks = driver.execute_script("""return Array.from(document.querySelectorAll('.findings li')).map(li =>
        [li.querySelector('.mark').textContent, getComputedStyle(li.querySelector('.mark')).color])""")
    check({c for m, c in marks if m == "吉"} == {"rgb(192, 34, 42)"} and
          {c for m, c in marks if m == "凶"} == {"rgb(0, 0, 0)"}, "吉 in red, 凶 in black")
    if SHOTS:
        driver.save_screenshot(os.path.join(SHOTS, "web-phone-day.png"))
    # The almanac's page beside the verdict: its word on the wedding acts (宜 red, 忌 black), a tap shows the
    # reason, and the couple's ceremony hours as the tool ranks them.
    acts = driver.execute_script("""return Array.from(document.querySelectorAll('.almanac-acts li')).map(li =>
        [li.textContent, getComputedStyle(li).color])""")
    page = analysis["almanac"]
    expected = ["宜" + a if any(v["act"] == a for v in page["yi"]) else "忌" + a if any(v["act"] == a for v in page["ji"])
                else "—" + a for a in ("嫁娶", "纳采问名", "安床")]
    check([a for a, c in acts] == expected and all(c == ("rgb(192, 34, 42)" if a[0] == "宜" else "rgb(0, 0, 0)")
                                                  for a, c in acts if a[0] != "—"), "the almanac's acts: %s" % acts)
    first = driver.find_element(By.CSS_SELECTOR, ".almanac-acts li")
    driver.execute_script("arguments[0].scrollIntoView()", first)
    tap(driver, first)
    check(driver.find_element(By.CSS_SELECTOR, ".almanac-why").text.startswith(expected[0] + "："),
          "a tap on an act shows its reason")
    hours = [li.text for li in driver.find_elements(By.CSS_SELECTOR, ".lucky-hours li")]
    check([h.split("时")[0] for h in hours] == [h["branch"] for h in analysis["luckyHours"]],
          "the ceremony hours as the tool ranks them: %s" % hours)
    if SHOTS:
        driver.save_screenshot(os.path.join(SHOTS, "web-phone-almanac.png"))

    tap(driver, driver.find_element(By.XPATH, "//button[text()='加入对比']"))
    tap(driver, driver.find_element(By.XPATH, "//article[@id='day']//button[text()='下载日历（.ics）']"))
    tap(driver, driver.find_element(By.CSS_SELECTOR, "#day .close"))
    check(not driver.find_element(By.ID, "day").is_displayed(), "the day's sheet closes")
    tap(driver, driver.find_element(By.CSS_SELECTOR, '.day[data-date="2025-10-04"]'))
    wait(driver, lambda d: "2025-10-04" in d.find_element(By.ID, "day").text, "the second day")
    tap(driver, driver.find_element(By.XPATH, "//button[text()='加入对比']"))
    driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=compare]").click()
    driver.find_element(By.ID, "compare-run").click()
    wait(driver, lambda d: d.find_elements(By.CSS_SELECTOR, "table.compare th"), "the comparison")
    heads = [th.text for th in driver.find_elements(By.CSS_SELECTOR, "table.compare tr:first-child th")]
    check(heads == ["项目", "2025-10-01", "2025-10-04"], "对比 shows the two days side by side")
    rows = len(driver.find_elements(By.CSS_SELECTOR, "table.compare tr"))
    cmp = json.loads(xichen_cli(cli_words("compare", dict(COUPLE, args=["2025-10-01", "2025-10-04"]))).stdout)
    check(rows == 1 + 5 + len(cmp["rules"]) + len(cmp["almanac"]),
          "对比 has a row for every rule and almanac row xichen compares")
    cells = driver.execute_script("""return Array.from(document.querySelectorAll('table.compare tr')).slice(6)
      .map(tr => Array.from(tr.querySelectorAll('td')).map(td => [td.textContent, td.className]))""")
    verdict_look = {"吉": "good", "凶": "bad"}
    rules, almanac = cells[:len(cmp["rules"])], cells[len(cmp["rules"]):]
    check(all(look == verdict_look.get(v, "even") for row in rules for v, look in row) and
          any(look == "bad" for row in rules for _, look in row) and
          all(look == "" for row in almanac for _, look in row),
          "对比 colours each rule's cell by its verdict and no almanac cell: %s" % cells[:8])

    if SHOTS:
        driver.save_screenshot(os.path.join(SHOTS, "web-phone-compare.png"))
    for tab, button, report in [("chart", "chart-run", "chart-report"), ("match", "match-run", "match-report")]:
        tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=%s]" % tab))
        tap(driver, driver.find_element(By.ID, button))
        wait(driver, lambda d: d.find_element(By.ID, report).text.strip(), "the report of " + tab)
        if SHOTS:
            driver.save_screenshot(os.path.join(SHOTS, "web-phone-%s.png" % tab))
    want = json.loads(xichen_cli(cli_words("match", {"man": COUPLE["groom"], "woman": COUPLE["bride"],
                                                     "man-name": "张三", "woman-name": "李四"})).stdout)
    got = driver.find_element(By.ID, "match-report").get_attribute("textContent")
    check(got == want["report"], "合婚 shows xichen's compatibility report, every line")
    # each person's chart downloads under a name of its own
    for who in ("groom", "bride"):
        tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=chart]"))
        tap(driver, driver.find_element(By.CSS_SELECTOR, "input[name=who][value=%s]" % who))
        tap(driver, driver.find_element(By.ID, "chart-run"))
        time.sleep(0.3)
        tap(driver, driver.find_element(By.CSS_SELECTOR, "[data-share=chart-html]"))
    for name in ("八字排盘-新郎-张三.html", "八字排盘-新娘-李四.html"):
        wait(driver, lambda d: os.path.exists(os.path.join(downloads, name)), "the download " + name)

    ics = os.path.join(downloads, "婚期分析-2025-10-01.ics")
    wait(driver, lambda d: os.path.exists(ics), "the downloaded .ics")
    if os.path.exists(ics):
        got = open(ics, "rb").read()
        want = xichen_cli(cli_words("analyze", dict(COUPLE, date="2025-10-01", **{"groom-name": "张三",
                                                                                  "bride-name": "李四"}), "ics")).stdout
        strip = lambda b: [l for l in b.split(b"\r\n") if not l.startswith(b"DTSTAMP")]
        check(strip(got) == strip(want), "the downloaded .ics is xichen's, but for the moment it was made")


# Characters of 简体 that both regional scripts write otherwise: none is left on the page once converted.
SIMPLIFIED_ONLY = set("历农评选择报设载节这说们时间对开关阅读图页览网终结确认删记录项属岁纳问龙马鸡猪")
ENTRIES = {"groomName": "张三", "groomBirth": COUPLE["groom"], "groomLunar": False, "brideName": "李四",
           "brideBirth": COUPLE["bride"], "brideLunar": False, "father": "龙", "mother": "蛇"}


def choose_script(driver, code):
    driver.execute_script("""const s = document.getElementById('script'); s.value = arguments[0];
      s.dispatchEvent(new Event('change', {bubbles: true}));""", code)
    lang = {"": "zh-CN", "tw": "zh-TW", "hk": "zh-HK"}[code]
    return wait(driver, lambda d: d.execute_script("return document.documentElement.lang") == lang and
                not d.find_element(By.ID, "status").text.startswith("正在载入"), "the page in " + lang)


# What the page shows: its words (every panel's, shown or not) and the words of its attributes.
SHOWN = """const root = arguments[0] ? document.querySelector(arguments[0]) : document.body;
return [root.textContent, Array.from(root.querySelectorAll('[placeholder], [aria-label], [title], [alt]')).map(e =>
  [e.getAttribute('placeholder'), e.getAttribute('aria-label'), e.getAttribute('title'), e.getAttribute('alt')].join('|'))]"""


def open_day(driver, iso):
    tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=calendar]"))
    pick_span(driver, "2025-09", "2026-02")
    tap(driver, driver.find_element(By.CSS_SELECTOR, "#span button[type=submit]"))
    wait(driver, lambda d: d.find_elements(By.CSS_SELECTOR, '.day[data-date="%s"] .score' % iso), "the span")
    tap(driver, driver.find_element(By.CSS_SELECTOR, '.day[data-date="%s"]' % iso))
    wait(driver, lambda d: iso in d.find_element(By.ID, "day").text and d.find_elements(By.CSS_SELECTOR, "#day .item"),
         "the day " + iso)


def script_choice(driver, downloads, where, code):
    """The script selector (简体 / 繁體（台灣）/ 繁體（香港）): all the page shows goes through the tool's converter,
    the names stay as typed, a download is the tool's --traditional document, the choice is kept, and 简体 again
    gives back every word as it was."""
    driver.execute_script("localStorage.setItem('xichen.entries', arguments[0])", json.dumps(ENTRIES))
    driver.refresh()
    wait(driver, lambda d: d.execute_script("return document.body.classList.contains('ready')"), "the page")
    options = [o.text for o in driver.find_elements(By.CSS_SELECTOR, "#script option")]
    check(options == ["简体", "繁體（台灣）", "繁體（香港）"], "the script choices are the window's: %s" % options)
    open_day(driver, "2025-10-04")
    before = driver.execute_script(SHOWN, "")
    before_entries = driver.execute_script(SHOWN, "#entries")
    tabs = [b.get_attribute("textContent") for b in driver.find_elements(By.CSS_SELECTOR, "#tabs button")]
    choose_script(driver, code)
    # the first 繁體 on a fresh page: its dictionaries fetched (from the service worker) and loaded, the page converted
    timings = driver.execute_script("return xichenTimings")
    measured = {"traditional_dictionaries_ms": round(timings["dictionaries"], 1),
                "traditional_first_ms": round(timings["script"], 1)}
    after = driver.execute_script(SHOWN, "")
    left = sorted({c for c in after[0] + "".join(after[1]) if c in SIMPLIFIED_ONLY})
    check(after[0] != before[0] and not left, "%s: no 简体-only character is left on the page: %s" % (code, "".join(left)))
    want = driver.execute_async_script("""const [texts, code, done] = arguments;
      Promise.all(texts.map(t => xichen.convert(t, code))).then(done);""", tabs, code)
    got = [b.get_attribute("textContent") for b in driver.find_elements(By.CSS_SELECTOR, "#tabs button")]
    check(got == want and "婚期日曆" in got[1], "%s: the tabs read as the tool's converter writes them: %s" % (code, got))
    # the day's findings, word for word as the tool's analysis in that script; the names as typed
    request = dict(COUPLE, date="2025-10-04", father="龙", mother="蛇", traditional=code)
    analysis = json.loads(xichen_cli(cli_words("analyze", request)).stdout)
    items = [e.get_attribute("textContent") for e in driver.find_elements(By.CSS_SELECTOR, "#day .findings .item")]
    results = [e.get_attribute("textContent") for e in driver.find_elements(By.CSS_SELECTOR, "#day .findings .result")]
    check(items == [f["item"] for f in analysis["findings"]] and results == [f["result"] for f in analysis["findings"]],
          "%s: the day's findings are the tool's in 繁體" % code)
    plain = json.loads(xichen_cli(cli_words("analyze", dict(request, traditional=None))).stdout)
    looks = [li.get_attribute("class") for li in driver.find_elements(By.CSS_SELECTOR, "#day .findings li")]
    check(looks == [{"吉": "good", "凶": "bad"}.get(f["verdict"], "even") for f in plain["findings"]] and
          "bad" in looks, "%s: each finding has the look of its verdict, whatever the script shown" % code)
    couple_line = driver.find_element(By.CSS_SELECTOR, "#day .couple-line").get_attribute("textContent")
    check("新郎 张三" in couple_line and "新娘 李四" in couple_line, "%s: the names stay as typed: %s" % (code, couple_line))
    check(driver.find_element(By.CSS_SELECTOR, "#day .close").get_attribute("aria-label") == "關閉",
          "%s: the words for a screen reader are converted too" % code)
    if SHOTS:
        driver.execute_script("window.scrollTo(0, 0)")
        driver.save_screenshot(os.path.join(SHOTS, "web-%s-traditional-%s.png" % (where, code)))
    tap(driver, driver.find_element(By.CSS_SELECTOR, "#day .close"))
    if SHOTS:
        driver.execute_script("window.scrollTo(0, 0)")
        driver.save_screenshot(os.path.join(SHOTS, "web-%s-traditional-%s-calendar.png" % (where, code)))
    # the chart and the compatibility report in the page are the tool's reports in that script
    for tab, button, box, command, asked in [
            ("match", "match-run", "match-report", "match",
             {"man": COUPLE["groom"], "woman": COUPLE["bride"], "man-name": "张三", "woman-name": "李四"}),
            ("chart", "chart-run", "chart-report", "chart", {"birth": COUPLE["groom"], "sex": "男"})]:
        tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=%s]" % tab))
        tap(driver, driver.find_element(By.ID, button))
        wait(driver, lambda d: d.find_element(By.ID, box).text.strip(), "the report of " + tab)
        # (the tool prints "\n" line ends to a terminal, and after the report its notes, such as 夏令时)
        want = xichen_cli(cli_words(command, dict(asked, traditional=code), "")).stdout.decode()
        got = driver.find_element(By.ID, box).get_attribute("textContent").replace("\r\n", "\n")
        rest = want[len(got):] if want.startswith(got) else None
        check(len(got) > 1000 and rest is not None and (rest == "" or rest.startswith("\n注意")),
              "%s: the page's %s report is xichen's --traditional=%s report" % (code, command, code))
        if SHOTS and tab == "match":
            driver.save_screenshot(os.path.join(SHOTS, "web-%s-traditional-%s-match.png" % (where, code)))
    # a download is the tool's document in that script
    tap(driver, driver.find_element(By.CSS_SELECTOR, "[data-share=chart-html]"))
    name = os.path.join(downloads, "八字排盤-新郎-张三.html")  # the name as typed
    wait(driver, lambda d: os.path.exists(name) and os.path.getsize(name) > 0, "the chart download in 繁體")
    time.sleep(0.3)
    want = xichen_cli(cli_words("chart", {"birth": COUPLE["groom"], "sex": "男", "traditional": code}, "html")).stdout
    # but for the lines of the moment it was made (计算日期, 推算大运的时刻: today in Beijing)
    today = (datetime.datetime.utcnow() + datetime.timedelta(hours=8)).strftime("%Y年%-m月%-d日").encode()
    made = lambda b: [l for l in b.split(b"\n") if today not in l]
    check(os.path.exists(name) and made(open(name, "rb").read()) == made(want) and b"<html lang=\"zh-" in want,
          "%s: the downloaded chart is xichen's --html --traditional=%s" % (code, code))
    if os.path.exists(name):
        os.remove(name)
    # kept over a reload
    driver.refresh()
    wait(driver, lambda d: d.execute_script("return document.body.classList.contains('ready')"), "the page again")
    wait(driver, lambda d: d.find_element(By.ID, "script").get_attribute("value") == code and
         "婚期日曆" in d.find_element(By.ID, "tabs").get_attribute("textContent"), "the script kept over a reload")
    # 简体 again: every word as it was
    open_day(driver, "2025-10-04")
    choose_script(driver, "")
    again = driver.execute_script(SHOWN, "")
    left = sorted({c for c in again[0] if c in "曆農評選擇報設載節這說們時間對開關"})
    check(not left and driver.execute_script(SHOWN, "#entries") == before_entries and
          [b.get_attribute("textContent") for b in driver.find_elements(By.CSS_SELECTOR, "#tabs button")] == tabs,
          "简体 again gives back the page's words: %s" % "".join(left))
    check(driver.find_element(By.CSS_SELECTOR, "#day .findings .item").get_attribute("textContent") ==
          json.loads(xichen_cli(cli_words("analyze", dict(request, traditional=None))).stdout)["findings"][0]["item"],
          "简体 again shows the tool's 简体")
    return measured


def in_view(driver, element):
    return driver.execute_script("""const r = arguments[0].getBoundingClientRect();
      return r.width > 0 && r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth;""", element)


def submit_entries(driver):
    tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=entries]"))
    tap(driver, driver.find_element(By.CSS_SELECTOR, "#couple button[type=submit]"))


def status(driver):
    return driver.find_element(By.ID, "status").text


# Nothing sticks out sideways but a table of aligned columns, inside the box that scrolls it.
NO_SIDEWAYS = """
const root = arguments[0];
const out = [];
if (document.documentElement.scrollWidth > innerWidth + 1) out.push('page ' + document.documentElement.scrollWidth);
for (const e of root.querySelectorAll('*')) {
  const r = e.getBoundingClientRect();
  if (r.width > 0 && r.right > innerWidth + 1 && !e.closest('pre.table, .scroll'))
    out.push(e.tagName + '.' + e.className + ' ' + Math.round(r.right));
}
return out.slice(0, 5);"""


def findings(driver, downloads, where):
    """The couple's stumbles, at the current screen size (`where` names it)."""
    phone = where == "phone"
    shot = lambda name: SHOTS and driver.save_screenshot(os.path.join(SHOTS, "web-%s-%s.png" % (where, name)))
    if phone:  # the 对比 picks of the walk are kept over a reload
        driver.refresh()
        wait(driver, lambda d: d.execute_script("return document.body.classList.contains('ready')"), "the page again")
        chips = [c.get_attribute("textContent").replace("×", "") for c in
                 driver.find_elements(By.CSS_SELECTOR, "#compare-days .chip")]
        check(chips == ["2025-10-01", "2025-10-04"], "the 对比 picks are kept over a reload: %s" % chips)
    driver.execute_script("localStorage.clear()")
    driver.refresh()
    wait(driver, lambda d: d.execute_script("return document.body.classList.contains('ready')"), "a fresh page")

    # the page's own month pickers, in Chinese whatever the browser's language; no native month input
    texts = driver.execute_script("""return Array.from(document.querySelectorAll('#span select'))
      .map(s => s.options[s.selectedIndex].text)""")
    check(len(texts) == 4 and all(t.endswith("年") or t.endswith("月") for t in texts) and
          not driver.find_elements(By.CSS_SELECTOR, "input[type=month]"), "Chinese year-month pickers: %s" % texts)
    # (asked of the row itself, as its panel may be hidden)
    check(driver.execute_script("return getComputedStyle(document.getElementById('scan-share')).display") == "none",
          "no scan downloads before a scan (%s)" % where)

    # parents are asked: no silent 龙/蛇, and a missing one is named beside its field
    form = driver.find_element(By.ID, "couple")
    check(driver.execute_script("return document.getElementById('couple').elements.father.value") == "",
          "the groom's father's animal starts unchosen")
    for name, value in (("groomName", "张三"), ("groomBirth", "1988年3月12日 08:30"), ("brideName", "李四"),
                        ("brideBirth", "１９９０/０７/２１ １４:０５")):
        form.find_element(By.NAME, name).send_keys(value)
    pick_span(driver, "2025-09", "2025-12")
    submit_entries(driver)
    wait(driver, lambda d: "属相" in status(d), "the missing parent's message")
    beside = driver.find_element(By.CSS_SELECTOR, '.field-error[data-for="father"]')
    check("不详" in beside.text and beside.is_displayed() and in_view(driver, beside),
          "a missing parent is asked for beside the field, 不详 offered: " + beside.text)
    choose(driver, "father", "不详")
    choose(driver, "mother", "蛇")

    # births as people write them give the tool's result for the ISO forms; the count stays at the top
    submit_entries(driver)
    wait(driver, lambda d: "列出" in status(d), "the scan of natural forms")
    want = json.loads(xichen_cli(cli_words("scan", dict(COUPLE, span="2025-09..2025-12", all=True,
                                                        father="不详", mother="蛇"))).stdout)
    scores = driver.execute_script("""return Array.from(document.querySelectorAll('.day[data-date]'))
      .map(c => [c.dataset.date, (c.querySelector('.score') || {}).textContent])""")
    check(scores == [[r[36], r[1]] for r in want["rows"]], "natural birth forms and 不详 scan as xichen does")
    driver.execute_script("window.scrollTo(0, document.body.scrollHeight)")
    check(in_view(driver, driver.find_element(By.ID, "status")), "the count stays in view below the grid")

    # the legend, and on a wide screen the right-hand column is not empty before a day is opened
    legend = driver.find_element(By.ID, "legend")
    check(all(w in legend.text for w in ("评分", "休", "班", "吉", "凶", "未判")), "a legend of the colours")
    if not phone:
        driver.execute_script("window.scrollTo(0, 0)")
        r = driver.execute_script("return arguments[0].getBoundingClientRect().toJSON()", legend)
        check(r["left"] > 1280 * 0.55 and r["width"] > 200 and r["top"] < 400, "the legend fills the right column: %s" % r)
    # 休/班 badges clear of the day numbers
    overlaps = driver.execute_script("""return Array.from(document.querySelectorAll('.day i')).filter(i => {
        const a = i.getBoundingClientRect(), b = i.parentNode.querySelector('b').getBoundingClientRect();
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom; }).length""")
    badges = len(driver.find_elements(By.CSS_SELECTOR, ".day i"))
    check(badges > 0 and overlaps == 0, "no 休/班 badge overlaps its day's number (%d of %d)" % (overlaps, badges))
    # printing with no day open prints the months
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    check(driver.find_element(By.ID, "months").is_displayed(), "printing with no day open prints the months")
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
    shot("grid")

    # the day: its score and what it hits as the scan lists them, 未判 for the parent not known
    tap(driver, driver.find_element(By.CSS_SELECTOR, '.day[data-date="2025-10-01"]'))
    wait(driver, lambda d: "分析结果" in d.find_element(By.ID, "day").text, "the day")
    row = next(r for r in want["rows"] if r[36] == "2025-10-01")
    day = driver.find_element(By.ID, "day").text
    check("评分 " + row[1] in day and "所犯：" + row[41] in day, "the day names its score and what it hits")
    marks = driver.execute_script("""return Array.from(document.querySelectorAll('.findings li'))
      .map(li => [li.querySelector('.item').textContent, li.querySelector('.mark').textContent])""")
    check(["是否天罡日", "未判"] in marks and ["是否河魁日", "未判"] not in marks, "天罡 未判 with the father 不详")
    tap(driver, driver.find_element(By.CSS_SELECTOR, "#day details summary"))
    check(driver.execute_script(NO_SIDEWAYS, driver.find_element(By.ID, "day")) == [],
          "the day and its report need no sideways scrolling: %s" % driver.execute_script(
              NO_SIDEWAYS, driver.find_element(By.ID, "day")))
    tap(driver, driver.find_element(By.XPATH, "//article[@id='day']//button[text()='加入对比']"))
    st = driver.find_element(By.ID, "status")
    # (the bar lets taps through to what lies under it; it is asked for as if it took them)
    on_top = driver.execute_script("""const s = arguments[0]; s.style.pointerEvents = 'auto';
      const r = s.getBoundingClientRect();
      const e = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      s.style.pointerEvents = ''; return !!e && s.contains(e);""", st)
    check("已加入对比" in st.text and on_top and in_view(driver, st), "the confirmation shows over the day's sheet")
    shot("day")
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    line = driver.find_element(By.CSS_SELECTOR, "#day .couple-line")
    check(line.is_displayed() and "张三" in line.text and "李四" in line.text and
          not driver.find_element(By.ID, "months").is_displayed(), "the printed day names the couple")
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})

    # a share link: the request in the fragment, names only when ticked; it reopens the same result
    for with_names in (False, True):
        for name, value in (("groomName", "张三"), ("brideName", "李四")):
            choose(driver, name, value)
        # (on a phone the day's sheet lies over the grid's buttons)
        driver.execute_script("arguments[0].checked = arguments[1]", driver.find_element(By.ID, "share-names"), with_names)
        driver.execute_script("arguments[0].click()", driver.find_element(By.ID, "share-link"))
        url = driver.find_element(By.ID, "share-url").get_attribute("value")
        fragment = url.split("#r=", 1)[1]
        shared = json.loads(base64.urlsafe_b64decode(fragment + "=" * (-len(fragment) % 4)).decode())
        check(("张三" in json.dumps(shared, ensure_ascii=False)) == with_names and shared.get("day") == "2025-10-01",
              "the link holds the request%s: %s" % (" and the names" if with_names else ", not the names", shared))
        driver.execute_script("localStorage.clear()")
        driver.get("about:blank")
        driver.get(url)
        wait(driver, lambda d: "分析结果" in d.find_element(By.ID, "day").text, "the shared link's day")
        again = driver.execute_script("""return Array.from(document.querySelectorAll('.day[data-date]'))
          .map(c => [c.dataset.date, (c.querySelector('.score') || {}).textContent])""")
        name = driver.find_element(By.NAME, "groomName").get_attribute("value")
        check(again == scores and (name == "张三") == with_names and "#" not in driver.current_url,
              "the link reopens the same result (names %s)" % ("kept" if with_names else "left out"))

    # a wrong birth: the message in the page's words beside the field and at the top; the old grid greyed
    tap(driver, driver.find_element(By.CSS_SELECTOR, "#day .close"))
    form = driver.find_element(By.ID, "couple")
    tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=entries]"))
    field = form.find_element(By.NAME, "groomBirth")
    field.clear()
    field.send_keys("1988-02-30 08:30")
    check(driver.find_element(By.ID, "stale-note").get_attribute("hidden") is None,
          "editing a birth marks the drawn result as old")
    submit_entries(driver)
    wait(driver, lambda d: "2月30日" in status(d), "the wrong birth's message")
    beside = driver.find_element(By.CSS_SELECTOR, '.field-error[data-for="groomBirth"]')
    check(status(driver).startswith("新郎出生") and "--" not in status(driver) and beside.text == status(driver)
          and in_view(driver, beside) and in_view(driver, driver.find_element(By.ID, "status")),
          "the error in the page's words, beside the field and at the top: " + status(driver))
    shot("error")
    tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=calendar]"))
    grey = driver.execute_script("return getComputedStyle(document.getElementById('months')).opacity")
    check(driver.find_element(By.ID, "stale-note").is_displayed() and float(grey) < 1,
          "the old grid is greyed and marked as old")
    field = form.find_element(By.NAME, "groomBirth")
    for text, words in (("1988-03-12", "新郎出生时刻"), ("", "请填写新郎出生时刻")):
        tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=entries]"))
        field.clear()
        field.send_keys(text)
        submit_entries(driver)
        wait(driver, lambda d: status(d).startswith(words), "the message for %r" % text)
        check("--groom" not in status(driver), "no option names in the page's message: " + status(driver))
    field.clear()
    field.send_keys("1988/3/12 8:30")
    submit_entries(driver)
    wait(driver, lambda d: "列出" in status(d), "the scan after the mend")
    check(not driver.find_element(By.ID, "stale-note").is_displayed() and
          float(driver.execute_script("return getComputedStyle(document.getElementById('months')).opacity")) == 1,
          "the new result is no longer marked")

    # the reports wrap; only a table of aligned columns scrolls, in its own box
    for tab, button, report in [("chart", "chart-run", "chart-report"), ("match", "match-run", "match-report")]:
        tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=%s]" % tab))
        tap(driver, driver.find_element(By.ID, button))
        wait(driver, lambda d: d.find_element(By.ID, report).text.strip(), "the report of " + tab)
        wide = driver.execute_script(NO_SIDEWAYS, driver.find_element(By.ID, tab))
        check(wide == [], "%s needs no sideways scrolling on the %s: %s" % (tab, where, wide))
        shot(tab)

    # a span past the published holiday schedules says so above the grid; a year's schedule added in the
    # settings is checked line by line and marks its days
    def scan_span(first, last):
        tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=calendar]"))
        pick_span(driver, first, last)
        say_before = status(driver)
        tap(driver, driver.find_element(By.CSS_SELECTOR, "#span button[type=submit]"))
        wait(driver, lambda d: "列出" in status(d) and status(d) != say_before, "the scan of %s..%s" % (first, last))
    scan_span("2026-12", "2027-11")
    note = driver.find_element(By.ID, "holiday-note")
    check(note.is_displayed() and "2027年的法定节假日安排尚未公布" in note.text, "the grid says 2027 is not published")
    tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=entries]"))
    tap(driver, driver.find_element(By.CSS_SELECTOR, "#settings summary"))
    box = driver.find_element(By.ID, "holidays")
    box.clear()
    box.send_keys("2027-10-01 休 国庆节\n2027-10-09 班 国庆节\n2027-13-01 休 国庆节")
    tap(driver, driver.find_element(By.ID, "holidays-save"))
    wait(driver, lambda d: "已保存" in d.find_element(By.ID, "holidays-result").text, "the saved schedules")
    problem = driver.find_element(By.CSS_SELECTOR, '.field-error[data-for="holidays"]').text
    check("第3行" in problem and "2027-13-01" in problem and "2 行可用" in
          driver.find_element(By.ID, "holidays-result").text, "a bad line of the schedules is named: " + problem)
    shot("settings")
    scan_span("2027-09", "2027-10")
    marks = driver.execute_script("""return ['2027-10-01', '2027-10-09'].map(d =>
      (document.querySelector('.day[data-date="' + d + '"] i') || {}).textContent)""")
    check(marks == ["休", "班"] and not driver.find_element(By.ID, "holiday-note").is_displayed(),
          "the user's schedule marks its days and the notice goes: %s" % marks)


def birthplaces(driver, where):
    """Births with their places: the list the window offers, a typed longitude, a summer's clock time; the
    grid, the day, the chart and 合婚 are the tool's with the same places; a place not in the list is named
    beside its entry; a link and a case keep the places."""
    shot = lambda name: SHOTS and driver.save_screenshot(os.path.join(SHOTS, "web-%s-%s.png" % (where, name)))
    entries_before = driver.execute_script("return localStorage.getItem('xichen.entries')")
    driver.execute_script("localStorage.clear()")
    driver.refresh()
    wait(driver, lambda d: d.execute_script("return document.body.classList.contains('ready')"), "a fresh page")
    offered = driver.execute_script("return Array.from(document.querySelectorAll('#places option')).map(o => o.value)")
    check(offered == [name for name, _ in PLACES], "the birthplace entries offer the list's %d places" % len(offered))
    tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=entries]"))
    form = driver.find_element(By.ID, "couple")
    entries = {"groomName": "张三", "groomBirth": "1988-07-10 14:30", "groomPlace": "乌鲁木齐", "brideName": "李四",
               "brideBirth": "1990-07-21 14:05", "bridePlace": "121.5"}
    for name, value in entries.items():
        form.find_element(By.NAME, name).send_keys(value)
    tap(driver, form.find_element(By.NAME, "clockTime"))
    choose(driver, "father", "龙")
    choose(driver, "mother", "蛇")
    driver.execute_script("window.scrollTo(0, 0)")
    shot("places")
    places = {"groom-place": "乌鲁木齐", "bride-longitude": "121.5", "clock-time": True}
    couple = {"groom": entries["groomBirth"], "bride": entries["brideBirth"], "father": "龙", "mother": "蛇"}
    pick_span(driver, "2025-09", "2025-12")
    submit_entries(driver)
    wait(driver, lambda d: "列出" in status(d), "the scan with birthplaces")
    want = json.loads(xichen_cli(cli_words("scan", dict(couple, span="2025-09..2025-12", all=True, **places))).stdout)
    scores = driver.execute_script("""return Array.from(document.querySelectorAll('.day[data-date]'))
      .map(c => [c.dataset.date, (c.querySelector('.score') || {}).textContent])""")
    check(scores == [[r[36], r[1]] for r in want["rows"]], "the grid is the tool's scan with the birthplaces")
    tap(driver, driver.find_element(By.CSS_SELECTOR, '.day[data-date="2025-10-01"]'))
    wait(driver, lambda d: "分析结果" in d.find_element(By.ID, "day").text, "the day with birthplaces")
    line = driver.find_element(By.CSS_SELECTOR, "#day .couple-line").get_attribute("textContent")
    check("乌鲁木齐" in line and "121.5" in line, "the day's couple line names the birthplaces: " + line)
    # the day's report is the tool's with the places: the groom's hour pillar at Urumqi's solar time
    # (11:15) is 甲午, at Beijing time (13:30 once the summer's hour is taken off) 乙未
    report = driver.find_element(By.CSS_SELECTOR, "#day .report").get_attribute("textContent")
    want = json.loads(xichen_cli(cli_words("analyze", dict(couple, date="2025-10-01", **places))).stdout)
    check(report == want["report"] and "新郎生辰八字：戊辰 己未 丙寅 甲午" in report,
          "the day's report is the tool's at the birthplaces")
    tap(driver, driver.find_element(By.CSS_SELECTOR, "#day .close"))
    # each person's chart, and 合婚, as the tool gives them with the same places and clock
    for who, birth, sex, place in (("groom", entries["groomBirth"], "男", {"place": "乌鲁木齐"}),
                                   ("bride", entries["brideBirth"], "女", {"longitude": "121.5"})):
        tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=chart]"))
        tap(driver, driver.find_element(By.CSS_SELECTOR, "input[name=who][value=%s]" % who))
        before = driver.find_element(By.ID, "chart-report").get_attribute("textContent")
        tap(driver, driver.find_element(By.ID, "chart-run"))
        wait(driver, lambda d: d.find_element(By.ID, "chart-report").get_attribute("textContent") not in ("", before),
             "the chart of the " + who)
        got = driver.find_element(By.ID, "chart-report").get_attribute("textContent")
        cli = json.loads(xichen_cli(cli_words("chart", dict({"birth": birth, "sex": sex, "clock-time": True},
                                                            **place))).stdout)
        # (the chart's 当前行运 follows today's date on both sides)
        check(got == cli["report"], "the %s's chart is the tool's at the birthplace" % who)
        note = driver.find_element(By.ID, "chart-note").text
        check(cli["solarMoment"] in note and all(w in note for w in cli["warnings"]),
              "the %s's chart says the moment of true solar time it used and the tool's notes: %s" % (who, note))
        if who == "groom":
            driver.execute_script("window.scrollTo(0, 0)")
            shot("place-chart")
    tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=match]"))
    tap(driver, driver.find_element(By.ID, "match-run"))
    wait(driver, lambda d: "真太阳时" in d.find_element(By.ID, "match-report").get_attribute("textContent") or
         d.find_element(By.ID, "match-report").text.strip(), "合婚 with birthplaces")
    cli = json.loads(xichen_cli(cli_words("match", {"man": couple["groom"], "woman": couple["bride"], "man-name": "张三",
                                                    "woman-name": "李四", "clock-time": True, "man-place": "乌鲁木齐",
                                                    "woman-longitude": "121.5"})).stdout)
    check(driver.find_element(By.ID, "match-report").get_attribute("textContent") == cli["report"],
          "合婚 is the tool's with the birthplaces")
    # a link keeps the places
    tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=calendar]"))
    driver.execute_script("arguments[0].click()", driver.find_element(By.ID, "share-link"))
    url = driver.find_element(By.ID, "share-url").get_attribute("value")
    fragment = url.split("#r=", 1)[1]
    shared = json.loads(base64.urlsafe_b64decode(fragment + "=" * (-len(fragment) % 4)).decode())
    driver.execute_script("localStorage.clear()")
    driver.get("about:blank")
    driver.get(url)
    wait(driver, lambda d: "列出" in status(d), "the shared link's scan")
    again = driver.execute_script("""return Array.from(document.querySelectorAll('.day[data-date]'))
      .map(c => [c.dataset.date, (c.querySelector('.score') || {}).textContent])""")
    check(shared.get("gp") == "乌鲁木齐" and shared.get("bp") == "121.5" and shared.get("ct") == 1 and again == scores,
          "a link keeps the birthplaces and the clock, and reopens the same grid: %s" % shared)
    # a place not in the list, named beside its entry in the tool's words
    tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=entries]"))
    field = driver.find_element(By.NAME, "groomPlace")
    field.clear()
    field.send_keys("火星")
    submit_entries(driver)
    wait(driver, lambda d: "火星" in status(d), "the message for a place not in the list")
    beside = driver.find_element(By.CSS_SELECTOR, '.field-error[data-for="groomPlace"]')
    check(status(driver).startswith("新郎出生地“火星”不在列表中") and beside.text == status(driver) and
          in_view(driver, beside) and "invalid" in field.get_attribute("class"),
          "a place not in the list is named beside its entry: " + status(driver))
    shot("place-error")
    # the bride's chart with a longitude past 180: named as hers, beside her entry
    field = driver.find_element(By.NAME, "bridePlace")
    field.clear()
    field.send_keys("181")
    tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=chart]"))
    tap(driver, driver.find_element(By.CSS_SELECTOR, "input[name=who][value=bride]"))
    tap(driver, driver.find_element(By.ID, "chart-run"))
    wait(driver, lambda d: "181" in status(d), "the message for the bride's longitude")
    beside = driver.find_element(By.CSS_SELECTOR, '.field-error[data-for="bridePlace"]')
    check(status(driver).startswith("新娘出生地经度“181”无效") and beside.text == status(driver) and
          in_view(driver, beside), "a chart's bad longitude is named as the bride's, beside her entry: " + status(driver))
    field.clear()
    field.send_keys("121.5")
    field = driver.find_element(By.NAME, "groomPlace")
    field.clear()
    field.send_keys("乌鲁木齐")
    if where == "desktop":
        # a place the core does not take is not kept in a case: the core's words, beside its entry
        field.clear()
        field.send_keys("火星")
        tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=cases]"))
        tap(driver, driver.find_element(By.ID, "case-save"))
        wait(driver, lambda d: "火星" in status(d), "the message for a case's place not in the list")
        beside = driver.find_element(By.CSS_SELECTOR, '.field-error[data-for="groomPlace"]')
        check(status(driver) == "新郎出生地“火星”不在列表中（可填直辖市、省会、香港、澳门、台北，或直接填经度）" and
              beside.get_attribute("textContent") == status(driver),
              "a case's place not in the list is refused in the core's words: " + status(driver))
        # a place typed in 繁體 is the list's place; the case keeps the name as the list writes it
        tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=entries]"))
        field.clear()
        field.send_keys("烏魯木齊")
        # a case keeps the places as the desktop's book does, and opening one brings them back
        tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=cases]"))
        tap(driver, driver.find_element(By.ID, "case-save"))
        wait(driver, lambda d: "已保存案例" in status(d), "the case with birthplaces")
        line = driver.execute_async_script("xichenCases.exportText().then(arguments[0])").strip().split("\n")[-1]
        saved = json.loads(line)
        check(saved["groom"]["place"] == {"name": "乌鲁木齐", "longitude": dict(PLACES)["乌鲁木齐"]} and
              saved["bride"]["place"] == {"name": "", "longitude": 121.5} and saved["groom"]["clockTime"],
              "the case keeps the birthplaces: %s" % line)
        tap(driver, driver.find_element(By.ID, "case-new"))
        check(driver.find_element(By.NAME, "groomPlace").get_attribute("value") == "", "新建 empties the birthplaces")
        tap(driver, driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=cases]"))
        tap(driver, driver.find_element(By.CSS_SELECTOR, '#case-list button[data-open="%d"]' % saved["id"]))
        time.sleep(0.3)
        check([driver.find_element(By.NAME, n).get_attribute("value") for n in ("groomPlace", "bridePlace")] ==
              ["乌鲁木齐", "121.5"] and driver.find_element(By.NAME, "clockTime").is_selected(),
              "opening the case brings its birthplaces back")
    # the couple entered before, for what follows
    driver.execute_script("localStorage.clear(); localStorage.setItem('xichen.entries', arguments[0])", entries_before)
    driver.refresh()
    wait(driver, lambda d: d.execute_script("return document.body.classList.contains('ready')"), "the page again")


def case_book(driver, downloads):
    """案例: couples saved in the browser, found, reopened, deleted; the export is the desktop book's own."""
    def export(name):
        path = os.path.join(downloads, name)
        if os.path.exists(path):
            os.remove(path)
        tap(driver, driver.find_element(By.ID, "case-export"))
        if not wait(driver, lambda d: os.path.exists(path) and os.path.getsize(path) > 0, "the export " + name):
            return b""
        time.sleep(0.3)
        data = open(path, "rb").read()
        os.remove(path)
        return data

    def listed():
        return [li.get_attribute("data-case") for li in driver.find_elements(By.CSS_SELECTOR, "#case-list li[data-case]")]

    def import_file(data):
        path = os.path.join(tempfile.mkdtemp(), "案例.jsonl")
        open(path, "wb").write(data)
        driver.execute_script("document.getElementById('case-import').hidden = false")
        driver.find_element(By.ID, "case-import").send_keys(path)
        driver.execute_script("document.getElementById('case-import').hidden = true")
        time.sleep(0.5)

    entries_before = driver.execute_script("return localStorage.getItem('xichen.entries')")

    def enter(entries, notes):
        driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=entries]").click()
        for name, value in entries.items():
            if isinstance(value, bool):
                box = driver.find_element(By.NAME, name)
                if box.is_selected() != value:
                    tap(driver, box)
            else:
                choose(driver, name, value)
        driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=cases]").click()
        driver.find_element(By.ID, "case-notes").clear()
        driver.find_element(By.ID, "case-notes").send_keys(notes)
        tap(driver, driver.find_element(By.ID, "case-save"))
        time.sleep(0.3)

    wang = {"groomName": "张伟", "groomBirth": "1988年3月12日 8:30", "groomLunar": False, "brideName": "王丽",
            "brideBirth": "1990-闰5-5 14:05", "brideLunar": True, "father": "龙", "mother": "不详"}
    enter(wang, '先看十月 "国庆"')
    first = listed()
    enter({"groomName": "李雷", "groomBirth": "1992-11-30 23:59", "groomLunar": False, "brideName": "韩梅梅",
           "brideBirth": "1993-01-02 00:00", "brideLunar": False, "father": "鼠", "mother": "牛"}, "")
    check(len(first) == 1 and len(listed()) == 2 and "已保存案例" in status(driver), "两个案例存入本机浏览器")
    # a birth the case book cannot keep is refused beside its entry, and nothing is saved
    enter({"groomBirth": "明年春天"}, "")
    beside = driver.find_element(By.CSS_SELECTOR, '.field-error[data-for="groomBirth"]').text
    check("新郎出生时刻" in beside and len(listed()) == 2, "an unreadable birth is refused beside its entry: " + beside)
    choose(driver, "groomBirth", "1992-11-30 23:59")

    driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=cases]").click()
    box = driver.find_element(By.ID, "case-search")
    box.send_keys("丽")
    time.sleep(0.3)
    found = listed()
    check(found == first, "搜索“丽”只找到王丽的案例 %s" % found)
    if SHOTS:
        driver.execute_script("window.scrollTo(0, 0); document.getElementById('status').textContent = ''")
        driver.save_screenshot(os.path.join(SHOTS, "web-phone-cases.png"))
    tap(driver, driver.find_element(By.ID, "case-new"))
    check(driver.find_element(By.NAME, "groomBirth").get_attribute("value") == "", "新建 empties the entries")
    driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=cases]").click()
    tap(driver, driver.find_element(By.CSS_SELECTOR, '#case-list button[data-open="%s"]' % first[0]))
    time.sleep(0.3)
    got = driver.execute_script("""const e = {};
      for (const f of document.getElementById('couple').elements) if (f.name) e[f.name] = f.type === 'checkbox' ? f.checked : f.value;
      return e;""")
    want = dict(wang, groomBirth="1988-03-12 08:30")
    check(all(got[k] == v for k, v in want.items()), "打开 fills every entry of the case: %s" % got)
    check(driver.find_element(By.ID, "case-notes").get_attribute("value") == '先看十月 "国庆"', "打开 brings its notes")
    request = {"groom": got["groomBirth"], "bride": got["brideBirth"], "bride-lunar": True, "father": "龙",
               "mother": "不详", "date": "2025-10-01"}
    check(xichen_cli(cli_words("analyze", request)).returncode == 0, "the reopened entries are the tool's own forms")

    # 删除 asks first: declined keeps the case, accepted removes it from the list (to the 回收站)
    driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=cases]").click()
    box = driver.find_element(By.ID, "case-search")
    box.clear()
    box.send_keys(" ")
    box.send_keys(u"\ue003")
    time.sleep(0.3)
    second = [c for c in listed() if c not in first]
    for accept in (False, True):
        tap(driver, driver.find_element(By.CSS_SELECTOR, '#case-list button[data-delete="%s"]' % second[0]))
        alert = driver.switch_to.alert
        (alert.accept if accept else alert.dismiss)()
        time.sleep(0.3)
        check((second[0] in listed()) != accept, "删除 %s the case" % ("removes" if accept else "declined keeps"))

    # the page's export is the desktop book's: imported there and exported again, byte for byte
    mine = export("喜辰通案例.jsonl")
    book = os.path.join(tempfile.mkdtemp(), "cases.db")
    imported = subprocess.run([XICHEN, "cases", "import", "--book", book, "-"], input=mine, capture_output=True)
    again = subprocess.run([XICHEN, "cases", "export", "--book", book], capture_output=True).stdout
    check(imported.returncode == 0 and mine.count(b"\n") == 2 and again == mine,
          "xichen cases import takes the page's export and exports it byte for byte: %s" % imported.stderr)

    # and the desktop's export imports here: a birthplace, a history, a case in the 回收站, odd texts
    subprocess.run([XICHEN, "cases", "add", "--book", book, "--groom", "2001-02-03 04:05", "--bride", "2023-闰2-4 08:30",
                    "--bride-lunar", "--groom-longitude", "121", "--bride-place", "上海", "--groom-name", "A\\\"b",
                    "--note", "行一 / 行二 \\ 〔备〕", "--status", "已定日", "--contact", "☎ 138"], capture_output=True)
    history = [{"kind": "scan", "made": "2025-01-02 03:04:05", "subject": "2025-09..2026-02", "verdict": "吉日 12 天",
                "score": 86}, {"kind": "chosen", "made": "2025-01-03 10:00:00", "subject": "2025-10-01", "verdict": "",
                               "score": None}]
    kept = json.loads(mine.split(b"\n")[0])
    kept.update(id=9, history=history, chosenDay="2025-10-01", status="已定日")
    subprocess.run([XICHEN, "cases", "import", "--book", book, "-"], input=json.dumps(kept).encode(), capture_output=True)
    subprocess.run([XICHEN, "cases", "remove", "--book", book, "1"], capture_output=True)
    theirs = subprocess.run([XICHEN, "cases", "export", "--book", book], capture_output=True).stdout
    check(theirs.count(b"\n") == 4 and b'"longitude":121.0' in theirs and b'"score":86' in theirs and
          b'"deleted":"' in theirs, "the desktop's export to import")
    driver.execute_script("indexedDB.deleteDatabase('xichen.cases')")
    driver.refresh()
    wait(driver, lambda d: d.execute_script("return document.body.classList.contains('ready')"), "the page again")
    driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=cases]").click()
    lines = theirs.split(b"\n")
    broken = b"\n".join(lines[:1] + [re.sub(rb'"month":(\d+)', rb'"month":"\1"', lines[1], 1)] + lines[2:])
    import_file(broken)
    said = status(driver)
    check("第 2 行" in said and "month" in said and listed() == [], "a malformed line is named and nothing imported: " + said)
    import_file(theirs)
    check(sorted(listed()) == ["3", "9"], "the desktop's cases import here (the 回收站's kept out of the list)")
    check(export("喜辰通案例.jsonl") == theirs, "the page exports the desktop's cases byte for byte")
    # the couple entered before, for what follows
    driver.execute_script("localStorage.setItem('xichen.entries', arguments[0])", entries_before)
    driver.refresh()
    wait(driver, lambda d: d.execute_script("return document.body.classList.contains('ready')"), "the page again")


def measure(driver):
    """A 12-month span scan in the page, timed with the Performance API: the fastest of ten and the median."""
    times = driver.execute_async_script("""
      const done = arguments[0]; const out = [];
      (async () => { for (let i = 0; i < 10; ++i) { const t = performance.now();
        await xichen.scan({groom: '1988-03-12 08:30', bride: '1990-07-21 14:05', span: '2025-01..2025-12', all: true});
        out.push(performance.now() - t); } done(out); })();""")
    times.sort()
    return {"scan12_min_ms": round(times[0], 2), "scan12_median_ms": round(times[len(times) // 2], 2)}


def documents_on_a_phone(driver):
    """The tool's HTML documents at 390 px: a table too wide for the screen scrolls inside its own box, and its
    cells keep a readable width rather than being crushed to a character a line."""
    page = driver.current_window_handle
    driver.switch_to.new_window("tab")  # the page's own tab keeps its state
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 390, "height": 844, "deviceScaleFactor": 1, "mobile": True})
    couple = ["--groom", "1990-03-12 08:30", "--bride", "1992-07-08 10:00"]
    for name, words in [("analysis", ["analyze"] + couple + ["--date", "2027-05-01"]),
                        ("scan", ["scan"] + couple + ["--span", "2027-05..2027-06", "--threshold", "70"])]:
        out = xichen_cli(words + ["--html"])
        check(out.returncode == 0, "xichen %s --html" % name)
        path = os.path.join(tempfile.mkdtemp(), name + ".html")
        with open(path, "wb") as f:
            f.write(out.stdout)
        driver.get("file://" + path)
        widths = driver.execute_script("""
          return {page: document.documentElement.scrollWidth, view: window.innerWidth,
                  narrowest: Math.min(...[...document.querySelectorAll('.grid td')].map(
                    td => td.getBoundingClientRect().width))};""")
        check(widths["page"] <= widths["view"],
              "%s at 390 px: the page itself never scrolls sideways (%s)" % (name, widths))
        check(widths["narrowest"] >= 40, "%s at 390 px: no table cell is crushed (%s)" % (name, widths))
    driver.close()
    driver.switch_to.window(page)


def main():
    server = Server(SITE)
    downloads = tempfile.mkdtemp()
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-dev-shm-usage",
                 "--user-data-dir=" + tempfile.mkdtemp(), "--window-size=500,844", "--lang=zh-CN"]:
        options.add_argument(flag)
    options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                              "download.prompt_for_download": False})
    options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(60)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    # a phone's screen: 390 CSS pixels wide (a headless window is never narrower than 500)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 390, "height": 844, "deviceScaleFactor": 1, "mobile": True})
    numbers = {}
    try:
        driver.get(server.url)
        wait(driver, lambda d: d.execute_script("return document.body.classList.contains('ready')"), "the page")
        numbers["interactive_first_ms"] = round(driver.execute_script("return xichenTimings.interactive"), 1)
        # the service worker has kept every file
        kept = driver.execute_async_script("""const done = arguments[0];
          navigator.serviceWorker.ready.then(() => caches.keys()).then(keys => caches.open(keys[0]))
            .then(c => c.keys()).then(r => done(r.length), e => done(-1));""")
        check(kept >= 10, "the service worker keeps the site (%d files)" % kept)
        driver.refresh()  # the page as it loads from now on: under its service worker
        wait(driver, lambda d: d.execute_script("return document.body.classList.contains('ready')"), "the page")
        driver.get_log("performance")
        asked_before = len(server.asked)

        api_table(driver)
        walk(driver, downloads)
        numbers.update(measure(driver))
        numbers.update(script_choice(driver, downloads, "phone", "hk"))

        # The browser itself may look for a new sw.js after a navigation (how an installed page updates when
        # online); the page asks for nothing.
        asked = [p for p in server.asked[asked_before:] if p != "/sw.js"]
        check(asked == [], "no request from the page reached the server after load: %s" % asked)
        sent = [json.loads(e["message"])["message"] for e in driver.get_log("performance")]
        # 繁體's dictionaries are fetched on first use, and answered by the service worker
        kept = {m["params"]["requestId"] for m in sent if m["method"] == "Network.responseReceived"
                and m["params"]["response"].get("fromServiceWorker")}
        out = [m["params"]["request"]["url"] for m in sent if m["method"] == "Network.requestWillBeSent"
               and not m["params"]["request"]["url"].startswith(("blob:", "data:"))
               and m["params"]["requestId"] not in kept]
        check(out == [], "no network request after load: %s" % out)
        fetched = [m["params"]["request"]["url"] for m in sent if m["method"] == "Network.requestWillBeSent"
                   and m["params"]["requestId"] in kept]
        dictionaries = sorted({u.split("/")[-1] for u in fetched if "/opencc/" in u})
        check(dictionaries == sorted(os.listdir(os.path.join(SITE, "opencc"))),
              "繁體's dictionaries were fetched on first use, from the service worker: %s" % dictionaries)

        findings(driver, downloads, "phone")
        documents_on_a_phone(driver)
        case_book(driver, downloads)
        birthplaces(driver, "phone")

        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        driver.set_window_size(1280, 900)
        driver.find_element(By.CSS_SELECTOR, "#tabs button[data-tab=calendar]").click()
        pick_span(driver, "2025-09", "2026-02")
        tap(driver, driver.find_element(By.CSS_SELECTOR, "#span button[type=submit]"))
        wait(driver, lambda d: d.find_elements(By.CSS_SELECTOR, '.day[data-date="2025-10-01"] .score'), "the desktop's span")
        tap(driver, driver.find_element(By.CSS_SELECTOR, '.day[data-date="2025-10-01"]'))
        time.sleep(1)
        if SHOTS:
            driver.execute_script("window.scrollTo(0, 0)")
            driver.save_screenshot(os.path.join(SHOTS, "web-desktop.png"))
            pdf = driver.execute_cdp_cmd("Page.printToPDF", {"printBackground": True})["data"]
            open(os.path.join(SHOTS, "web-print.pdf"), "wb").write(__import__("base64").b64decode(pdf))

        findings(driver, downloads, "desktop")
        birthplaces(driver, "desktop")
        script_choice(driver, downloads, "desktop", "tw")

        # (c) offline: no server at all
        server.stop()
        driver.refresh()
        wait(driver, lambda d: d.execute_script("return document.body.classList.contains('ready')"),
             "the page without a server")
        numbers["interactive_cached_ms"] = round(driver.execute_script("return xichenTimings.interactive"), 1)
        ok = driver.execute_async_script("""const done = arguments[0];
          xichen.lunar({args: ['2025-10-01']}).then(r => done(r.holiday.name), e => done(String(e)));""")
        check(ok == "国庆节、中秋节", "offline, the page still computes")
        hk = call(driver, API_CALL, "lunar", {"args": ["2025-10-01"], "traditional": "hk"}, "json")
        check(hk[0] and hk[1].encode() == xichen_cli(["lunar", "2025-10-01", "--traditional=hk", "--json"]).stdout,
              "offline, 繁體 too: its dictionaries were kept by the service worker")
        check(len(driver.find_elements(By.CSS_SELECTOR, ".day .score")) >= 181,
              "offline, the kept entries scan again on reload")
        check("不会发送到任何地方" in driver.find_element(By.TAG_NAME, "footer").text, "the footer says nothing leaves")
    finally:
        driver.quit()
    wasm = os.path.join(SITE, "xichen.wasm")
    numbers["wasm_bytes"] = os.path.getsize(wasm)
    numbers["wasm_gzip_bytes"] = len(__import__("gzip").compress(open(wasm, "rb").read(), 9))
    # 繁體's profiles and dictionaries, fetched on first use
    opencc = [open(os.path.join(SITE, "opencc", f), "rb").read() for f in sorted(os.listdir(os.path.join(SITE, "opencc")))]
    numbers["dictionaries_bytes"] = sum(len(b) for b in opencc)
    numbers["dictionaries_gzip_bytes"] = sum(len(__import__("gzip").compress(b, 9)) for b in opencc)
    print("measured: " + json.dumps(numbers))
    if failures:
        print("%d failed" % len(failures))
        sys.exit(1)
    print("all passed")


main()
