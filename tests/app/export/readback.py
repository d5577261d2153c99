#!/usr/bin/python3
"""Reads a workbook back with an independent reader and prints what the tests
check, as JSON: the sheets in order, every cell of each worksheet with its
type, the hyperlinks, and for each chart its series ranges and axis settings."""
import json
import re
import sys
import zipfile

import openpyxl


def cells(sheet, links):
    out = {}
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None:
                out[cell.coordinate] = {"v": cell.value, "t": cell.data_type,
                                        "bold": bool(cell.font and cell.font.b)}
            if cell.hyperlink is not None:
                links[cell.coordinate] = cell.hyperlink.location
    return out


def charts(path):
    found = []
    with zipfile.ZipFile(path) as z:
        names = sorted((n for n in z.namelist() if re.match(r"xl/charts/chart\d+\.xml$", n)),
                       key=lambda n: int(re.findall(r"\d+", n)[0]))
        for name in names:
            xml = z.read(name).decode("utf-8")
            series = []
            for ser in re.findall(r"<c:ser>(.*?)</c:ser>", xml, re.S):
                x = re.search(r"<c:xVal>.*?<c:f>(.*?)</c:f>", ser, re.S)
                y = re.search(r"<c:yVal>.*?<c:f>(.*?)</c:f>", ser, re.S)
                n = re.search(r"<c:tx>.*?<c:f>(.*?)</c:f>", ser, re.S)
                line = re.search(r'<a:ln[^>]*>\s*<a:solidFill>\s*<a:srgbClr val="(\w+)"',
                                 re.sub(r"<c:marker>.*?</c:marker>", "", ser, flags=re.S))
                series.append({"x": x.group(1) if x else None, "y": y.group(1) if y else None,
                               "name": n.group(1) if n else None,
                               "color": line.group(1) if line else None,
                               "noMarker": '<c:symbol val="none"/>' in ser})
            axes = re.findall(r"<c:valAx>(.*?)</c:valAx>", xml, re.S)
            found.append({
                "scatter": "<c:scatterChart>" in xml,
                "style": (re.search(r'<c:scatterStyle val="(\w+)"', xml) or [None, None])[1],
                "titleDeleted": '<c:autoTitleDeleted val="1"/>' in xml,
                "series": series,
                "axes": [{"reversed": 'orientation val="maxMin"' in a,
                          "gridlines": "<c:majorGridlines" in a,
                          "title": "".join(re.findall(r"<a:t>(.*?)</a:t>", a))} for a in axes],
            })
    return found


def main():
    path = sys.argv[1]
    book = openpyxl.load_workbook(path)
    result = {"sheets": book.sheetnames, "cells": {}, "links": {}, "charts": charts(path)}
    for ws in book.worksheets:
        links = {}
        result["cells"][ws.title] = cells(ws, links)
        result["links"][ws.title] = links
    print(json.dumps(result, default=str))


if __name__ == "__main__":
    main()
