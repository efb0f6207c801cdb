"""Reads the calendar files of `xichen analyze --ics` and `xichen scan --ics` with Debian's
python3-icalendar, an RFC 5545 parser independent of ours, and checks what it finds.

Usage: read_icalendar.py PATH-TO-XICHEN
"""
import datetime
import subprocess
import sys

import icalendar

XICHEN = sys.argv[1]
NAME = "<b>\"Tom\" & 'Ann', Jr; 二行"  # the tool refuses control characters in arguments
COUPLE = ["--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05", "--groom-name", NAME,
          "--bride-name", "李四", "--now", "2025-01-01 12:00:00"]


def calendar(*args):
    out = subprocess.run([XICHEN, *args, *COUPLE, "--ics"], check=True, capture_output=True).stdout
    assert all(len(line) <= 75 for line in out.split(b"\r\n")), "a line longer than 75 octets"
    return icalendar.Calendar.from_ical(out.decode("utf-8"))


def events(cal):
    return [c for c in cal.walk() if c.name == "VEVENT"]


analysis = events(calendar("analyze", "--date", "2025-10-12"))
assert len(analysis) == 1, analysis
day = analysis[0]
assert str(day["SUMMARY"]) == NAME + "、李四 结婚吉日：吉 31 项，凶 4 项", str(day["SUMMARY"])
# The chosen day's event starts at the couple's first ceremony hour (未, 13:00 China Standard Time) for two hours.
UTC = datetime.timezone.utc
assert day.decoded("DTSTART") == datetime.datetime(2025, 10, 12, 5, 0, tzinfo=UTC), day.decoded("DTSTART")
assert day.decoded("DTEND") == datetime.datetime(2025, 10, 12, 7, 0, tzinfo=UTC)
assert "\n吉时：未时 13:00–15:00" in str(day["DESCRIPTION"])
assert "本日吉时是：子时，丑时，辰时，巳时，未时，戌时" in str(day["DESCRIPTION"])
assert "\n伴郎伴娘忌属相" in str(day["DESCRIPTION"])
assert day.decoded("DTSTAMP") == datetime.datetime(2025, 1, 1, 4, 0, tzinfo=datetime.timezone.utc)

scan = events(calendar("scan", "--year", "2025", "--from", "9", "--to", "10", "--threshold", "85"))
uids = [str(e["UID"]) for e in scan]
assert len(scan) > 5 and len(set(uids)) == len(uids), uids
dates = [e.decoded("DTSTART") for e in scan]
assert dates == sorted(dates) and all(d.year == 2025 and d.month in (9, 10) for d in dates), dates
for e in scan:
    score = int(str(e["SUMMARY"]).rsplit(" ", 1)[1])
    assert score > 85 and f"综合评分：{score}" in str(e["DESCRIPTION"]), e
# The analysed day and the same day in the scan are one event.
same = [e for e in scan if e.decoded("DTSTART") == datetime.date(2025, 10, 12)]  # scans stay all-day
assert not same or str(same[0]["UID"]) == str(day["UID"])
print(f"read {len(scan) + 1} events")
