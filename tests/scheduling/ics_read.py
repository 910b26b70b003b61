"""Reads an iCalendar file with a real parser and prints what it holds as JSON.

Usage: python3 ics_read.py FILE
"""
import datetime
import json
import sys

import icalendar


def when(component, name):
    prop = component.get(name)
    if prop is None:
        return None
    value = prop.dt
    return {
        "value": value.isoformat(),
        "allDay": not isinstance(value, datetime.datetime),
        "tzid": prop.params.get("TZID", ""),
        "offset": value.utcoffset().total_seconds() / 3600
        if isinstance(value, datetime.datetime) and value.tzinfo
        else None,
    }


def text(component, name):
    value = component.get(name)
    return None if value is None else str(value)


with open(sys.argv[1], "rb") as f:
    calendar = icalendar.Calendar.from_ical(f.read())

print(json.dumps({
    "version": text(calendar, "VERSION"),
    "timezones": [text(tz, "TZID") for tz in calendar.walk("VTIMEZONE")],
    "events": [{
        "uid": text(e, "UID"),
        "summary": text(e, "SUMMARY"),
        "location": text(e, "LOCATION"),
        "description": text(e, "DESCRIPTION"),
        "stamp": text(e, "DTSTAMP") and e.get("DTSTAMP").dt.isoformat(),
        "start": when(e, "DTSTART"),
        "end": when(e, "DTEND"),
    } for e in calendar.walk("VEVENT")],
}, ensure_ascii=False))
