"""Prints what a workbook holds as JSON, read with openpyxl and, for pictures, from the package XML.

Usage: readxlsx.py workbook.xlsx
"""

import json
import posixpath
import sys
import zipfile
import xml.etree.ElementTree as ET

import openpyxl

NS = {
    "main": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
    "rel": "http://schemas.openxmlformats.org/package/2006/relationships",
    "xdr": "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing",
}
R_ID = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}id"


def colour(value):
    return value.rgb if value is not None and isinstance(value.rgb, str) else None


def side(border_side):
    return {"style": border_side.style, "color": colour(border_side.color)}


def cell_record(cell):
    return {
        "value": cell.value,
        "type": cell.data_type,
        "font": {
            "name": cell.font.name,
            "size": cell.font.sz,
            "bold": bool(cell.font.b),
            "italic": bool(cell.font.i),
            "underline": cell.font.u,
            "strike": bool(cell.font.strike),
        },
        "fill": {"pattern": cell.fill.patternType, "color": colour(cell.fill.fgColor)},
        "wrap": bool(cell.alignment.wrap_text),
        "horizontal": cell.alignment.horizontal,
        "vertical": cell.alignment.vertical,
        "top": side(cell.border.top),
        "bottom": side(cell.border.bottom),
        "left": side(cell.border.left),
        "right": side(cell.border.right),
    }


def relationships(package, part):
    folder, name = posixpath.split(part)
    rels_path = posixpath.join(folder, "_rels", name + ".rels")
    if rels_path not in package.namelist():
        return {}
    root = ET.fromstring(package.read(rels_path))
    return {
        rel.get("Id"): posixpath.normpath(posixpath.join(folder, rel.get("Target")))
        for rel in root.findall("rel:Relationship", NS)
    }


def picture_anchors(package):
    """Sheet name -> list of [row, column] (from 0) of each picture's top-left corner."""
    workbook_rels = relationships(package, "xl/workbook.xml")
    workbook = ET.fromstring(package.read("xl/workbook.xml"))
    anchors = {}
    for sheet in workbook.findall("main:sheets/main:sheet", NS):
        sheet_part = workbook_rels[sheet.get(R_ID)]
        found = []
        for target in relationships(package, sheet_part).values():
            if "/drawings/" not in target:
                continue
            drawing = ET.fromstring(package.read(target))
            for anchor in list(drawing):
                start = anchor.find("xdr:from", NS)
                if start is not None and anchor.find("xdr:pic", NS) is not None:
                    found.append([int(start.find("xdr:row", NS).text), int(start.find("xdr:col", NS).text)])
        anchors[sheet.get("name")] = found
    return anchors


def main(path):
    book = openpyxl.load_workbook(path)
    with zipfile.ZipFile(path) as package:
        pictures = picture_anchors(package)
    sheets = []
    for sheet in book.worksheets:
        sheets.append({
            "name": sheet.title,
            "cells": {cell.coordinate: cell_record(cell) for row in sheet.iter_rows() for cell in row
                      if cell.has_style or cell.value is not None},
            "merged": sorted(str(cell_range) for cell_range in sheet.merged_cells.ranges),
            "pictures": pictures.get(sheet.title, []),
        })
    json.dump({"sheets": sheets}, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
