"""Runs `xichentong --export` as a user would and reads its files back with poppler's pdffonts and
pdftotext: every font embedded, every line of the page's report (as the document's HTML holds it) in
the PDF's text layer; bad input ends with exit 2 and one line on stderr.

Usage: check_export.py PATH-TO-XICHENTONG
"""
from html.parser import HTMLParser
import os
import re
import subprocess
import sys
import tempfile

PROGRAM = sys.argv[1]


def export(folder, name, page, settings="none.ini", env=None, more=()):
    path = os.path.join(folder, name)
    run = subprocess.run([PROGRAM, "--settings", os.path.join(folder, settings), "--export", path, "--page", page,
                          *more], capture_output=True, text=True, env=env)
    return run, path


class Texts(HTMLParser):
    """The lines of the paragraphs, headings and monospaced blocks of an HTML body (the report's lines;
    table cells may wrap, and then a text extractor reads their pieces in any order)."""

    BLOCKS = ("p", "pre", "h2")

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.lines = []
        self.depth = 0

    def handle_starttag(self, tag, attrs):
        self.depth += tag in self.BLOCKS

    def handle_endtag(self, tag):
        self.depth -= tag in self.BLOCKS

    def handle_data(self, data):
        if self.depth:
            self.lines += data.split("\n")


def squeezed(text):
    return re.sub(r"\s+", "", text)


with tempfile.TemporaryDirectory() as folder:
    for page, more in (("analysis", ()), ("chart", ()), ("compare", ("--days", "2024-05-01,2024-10-01,2024-10-02"))):
        run, pdf = export(folder, page + ".pdf", page, more=more)
        assert run.returncode == 0 and run.stderr == "", run
        run, page_html = export(folder, page + ".html", page, more=more)
        assert run.returncode == 0, run

        fonts = subprocess.run(["pdffonts", pdf], check=True, capture_output=True, text=True).stdout.splitlines()[2:]
        assert fonts, "no fonts"
        for line in fonts:
            assert line.split()[-5] == "yes", "font not embedded: " + line

        # The pages' bodies one after the other, without the footer that ends each page (its last line): a
        # paragraph cut across two pages reads on as one.
        laid_out = subprocess.run(["pdftotext", "-layout", pdf, "-"], check=True, capture_output=True, text=True).stdout
        bodies = []
        for page_text in laid_out.split("\f"):
            page_lines = [line for line in page_text.splitlines() if line.strip()]
            bodies += page_lines[:-1]
        text = squeezed("".join(bodies))
        source = open(page_html, encoding="utf-8").read()
        reader = Texts()
        reader.feed(source[source.index("<body>"):])
        # The two runs may fall in different minutes: the date of computation is left out.
        lines = [squeezed(line) for line in reader.lines if line.strip() and not line.startswith("计算日期")]
        assert len(lines) > (5 if page == "compare" else 40), lines
        missing = [line for line in lines if line not in text]
        assert not missing, f"{page}: not in the PDF's text: {missing[:5]}"

        # Each heading is in the text layer as often as the document shows it, on the page that shows it: a page
        # does not also carry, clipped away, the heading that opens the next. A column may share its name, and a
        # page that goes on with a table shows its column titles again.
        raw = subprocess.run(["pdftotext", pdf, "-"], check=True, capture_output=True, text=True).stdout
        raw_lines = [line.strip() for line in raw.splitlines()]
        for heading in re.findall(r"<h2[^>]*>([^<]+)</h2>", source):
            shown = len(re.findall(">" + re.escape(heading) + "<", source))
            if re.search("<th[^>]*>" + re.escape(heading) + "<", source):
                assert raw_lines.count(heading) >= shown, f"{page}: {heading} {raw_lines.count(heading)} times"
            else:
                assert raw_lines.count(heading) == shown, f"{page}: {heading} {raw_lines.count(heading)} times, not {shown}"
        # The 对比's table goes on over a page: that page begins with the days' titles.
        if page == "compare":
            second = subprocess.run(["pdftotext", "-f", "2", "-l", "2", pdf, "-"], check=True, capture_output=True,
                                    text=True).stdout.split()
            assert sorted(second[:4]) == sorted(["项目", "2024-05-01", "2024-10-01", "2024-10-02"]), second[:8]

    # With 繁體 shown, the documents are in Traditional Chinese, footer and all; the typed name stays as typed.
    traditional_settings = os.path.join(folder, "traditional.ini")
    with open(traditional_settings, "w", encoding="utf-8") as settings:
        settings.write("[zh]\r\nnanm=于钟\r\nnvm=\r\nxlgnl=公历(阳历)\r\nxngnl=公历(阳历)\r\nfxrgnl=公历(阳历)\r\n"
                       "[xn]\r\nn=1980\r\ny=6\r\nr=14\r\ns=3\r\nnf=狗\r\nnm=猴\r\n"
                       "[xl]\r\nn=1990\r\ny=4\r\nr=5\r\ns=10\r\nnf=龙\r\nnm=蛇\r\n"
                       "[xz]\r\nn=2024\r\ny=5\r\nr=1\r\n[xs]\r\nwz=繁體（香港）\r\n")
    for name in ("tc.pdf", "tc.html"):
        run = subprocess.run([PROGRAM, "--settings", traditional_settings, "--export", os.path.join(folder, name),
                              "--page", "analysis"], capture_output=True, text=True)
        assert run.returncode == 0 and run.stderr == "", run
    page_html = open(os.path.join(folder, "tc.html"), encoding="utf-8").read()
    assert '<html lang="zh-HK">' in page_html and "結婚吉日分析" in page_html and "于钟" in page_html, page_html[:800]
    # The 对比 of the command line too, for the days it is given.
    run = subprocess.run([PROGRAM, "--settings", traditional_settings, "--export", os.path.join(folder, "tc-compare.html"),
                          "--page", "compare", "--days", "2024-10-01,2024-10-02"], capture_output=True, text=True)
    assert run.returncode == 0 and run.stderr == "", run
    page_html = open(os.path.join(folder, "tc-compare.html"), encoding="utf-8").read()
    assert '<html lang="zh-HK">' in page_html and "吉日對比" in page_html and "于钟" in page_html, page_html[:800]
    assert "2024-10-01，2024-10-02" in page_html, page_html[:2000]
    text = subprocess.run(["pdftotext", os.path.join(folder, "tc.pdf"), "-"], check=True, capture_output=True,
                          text=True).stdout
    assert "結婚吉日分析" in text and "第 1 頁" in text and "于钟" in text, text[:800]

    # The scan's table for a spreadsheet: UTF-8 after a byte-order mark; only the scan has one.
    run, path = export(folder, "scan.csv", "scan")
    assert run.returncode == 0, run
    assert open(path, "rb").read().startswith("\ufeff日期,综合评分,".encode()), path

    # The user's holidays file in the config folder is read as the tool reads it: a bad line is named on
    # stderr and left out, and the export goes on.
    config = os.path.join(folder, "config")
    os.makedirs(os.path.join(config, "xichen"))
    with open(os.path.join(config, "xichen", "holidays.tsv"), "w", encoding="utf-8") as schedules:
        schedules.write("2027-01-01\t休\t元旦\n2027-02-30\t休\t春节\n")
    run, path = export(folder, "holidays.html", "analysis", env=dict(os.environ, XDG_CONFIG_HOME=config))
    assert run.returncode == 0 and os.path.exists(path), run
    assert run.stderr == "xichentong: 注意：假日文件 holidays.tsv 第2行：日期“2027-02-30”无效，应为 YYYY-MM-DD，已忽略\n", run

    # A scan that keeps no day (July 2024 for this couple: 89 at best, under the limit 95): a calendar with no
    # event and a table of the titles alone, exit 0, and the line that says why on stderr, as the tool does.
    with open(os.path.join(folder, "july.ini"), "w", encoding="utf-8") as settings:
        settings.write("[zh]\r\nnanm=\r\nnvm=\r\nxlgnl=公历(阳历)\r\nxngnl=公历(阳历)\r\nfxrgnl=公历(阳历)\r\n"
                       "[xn]\r\nn=1980\r\ny=6\r\nr=14\r\ns=3\r\nnf=狗\r\nnm=猴\r\n"
                       "[xl]\r\nn=1990\r\ny=4\r\nr=5\r\ns=10\r\nnf=龙\r\nnm=蛇\r\n"
                       "[xz]\r\nn=2024\r\ny=5\r\nr=1\r\n[tx]\r\nn=2024\r\nys=7\r\nyz=7\r\n[xs]\r\nwz=简体\r\n"
                       "[fz]\r\nxl=16\r\nxn=19\r\n")
    for name in ("july.ics", "july.csv"):
        run, path = export(folder, name, "scan", settings="july.ini")
        assert run.returncode == 0, run
        assert run.stderr == "xichentong: 注意：所选范围内没有评分高于界线的日子（最高评分 89）。\n", run
        written = open(path, "rb").read()
        if name.endswith(".ics"):
            assert written.startswith(b"BEGIN:VCALENDAR") and b"BEGIN:VEVENT" not in written, written
        else:
            assert written.count(b"\r\n") == 1 and written.startswith("\ufeff日期,".encode()), written
    run, path = export(folder, "july.html", "scan", settings="july.ini")
    assert run.returncode == 0 and run.stderr == "", run
    assert "所选范围内没有评分高于界线的日子（最高评分 89）。" in open(path, encoding="utf-8").read()

    for name, page, more in (("x.pdf", "horoscope", ()), ("report.docx", "scan", ()), ("chart.csv", "chart", ()),
                             ("c.pdf", "compare", ()), ("c.pdf", "compare", ("--days", "2024-05-01")),
                             ("c.pdf", "compare", ("--days", "2024-05-01,2024-13-01")),
                             ("c.pdf", "compare", ("--days", "2024-05-01,,2024-05-02")),
                             ("c.pdf", "compare", ("--days", "2024-05-01,2024-05-01")),
                             ("c.pdf", "compare", ("--days", "2024-05-01,2024-05-02,2024-05-03,2024-05-04,2024-05-05")),
                             ("c.csv", "compare", ("--days", "2024-05-01,2024-05-02")),
                             ("a.pdf", "analysis", ("--days", "2024-05-01,2024-05-02"))):
        run, path = export(folder, name, page, more=more)
        assert run.returncode == 2, run
        assert run.stderr.count("\n") == 1 and run.stderr.startswith("xichentong: error: "), run.stderr
        assert not os.path.exists(path)
print("export checked")
