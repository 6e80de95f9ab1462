# Fixture workbooks for tst_planilha, written into the folder given as argument.
import sys, os, datetime, zipfile
import openpyxl, xlwt
pasta = sys.argv[1]

# --- tipos.xlsx: written by openpyxl; the data sheet is the second one and is the active one.
wb = openpyxl.Workbook()
capa = wb.active
capa.title = "Capa"
capa["A1"] = "capa"
ws = wb.create_sheet("Dados")
ws.append(["Apólice", "Valor", "Data"])
ws.append(["A-100", 1234.5, datetime.date(2024, 3, 15), -0.5, 1234.56, True, 5, 1e15, None])
ws.append(["A-200", 12, datetime.date(1999, 12, 31), 0.1 + 0.2, 45366.75, "00123", 2.25, 1e-7, "texto com espaço "])
ws["E2"].number_format = "#,##0.00"
ws["E3"].number_format = "dd/mm/yyyy"
ws["G2"].number_format = '0 "dias"'
ws["G3"].number_format = "[Red]0.00"
ws["B4"] = "depois do vazio"
ws["A5"] = "A-500"
wb.active = 1
wb.save(os.path.join(pasta, "tipos.xlsx"))

# --- tipos.xls: the same rows, written by xlwt.
def xls(nome, data1904=False):
    wb = xlwt.Workbook(encoding="utf-8")
    wb.dates_1904 = data1904
    capa = wb.add_sheet("Capa")
    capa.write(0, 0, "capa")
    ws = wb.add_sheet("Dados")
    data = xlwt.easyxf(num_format_str="dd/mm/yyyy")
    milhar = xlwt.easyxf(num_format_str="#,##0.00")
    for c, t in enumerate(["Apólice", "Valor", "Data"]):
        ws.write(0, c, t)
    linha = ["A-100", 1234.5, None, -0.5, None, None, 5, 1e15]
    for c, v in enumerate(linha):
        if v is not None:
            ws.write(1, c, v)
    ws.write(1, 2, datetime.date(2024, 3, 15), data)
    ws.write(1, 4, 1234.56, milhar)
    ws.write(1, 5, True)
    linha = ["A-200", 12, None, 0.1 + 0.2, None, "00123", 2.25, 1e-7, "texto com espaço "]
    for c, v in enumerate(linha):
        if v is not None:
            ws.write(2, c, v)
    ws.write(2, 2, datetime.date(1999, 12, 31), data)
    ws.write(2, 4, 45366.75, data)
    ws.write(3, 1, "depois do vazio")
    ws.write(4, 0, "A-500")
    wb.active_sheet = 1
    wb.save(os.path.join(pasta, nome))
xls("tipos.xls")
xls("data1904.xls", True)

# --- manual.xlsx: parts written by hand for what openpyxl does not write: shared strings with rich
# text and phonetic runs, escapes, the 1904 date system, prefixed element names, rows and cells
# without references, booleans, errors and formula results.
M = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
P = "http://schemas.openxmlformats.org/package/2006/relationships"
partes = {
"[Content_Types].xml": '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
 '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
 '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
 '<Default Extension="xml" ContentType="application/xml"/>'
 '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
 '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
 '<Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
 '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
 '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
 '</Types>',
"_rels/.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="%s">'
 '<Relationship Id="rId1" Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % (P, R),
"xl/_rels/workbook.xml.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="%s">'
 '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
 '<Relationship Id="rId2" Type="%s/worksheet" Target="/xl/worksheets/sheet2.xml"/>'
 '<Relationship Id="rId3" Type="%s/sharedStrings" Target="sharedStrings.xml"/>'
 '<Relationship Id="rId4" Type="%s/styles" Target="styles.xml"/></Relationships>' % (P, R, R, R, R),
"xl/workbook.xml": '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="%s" xmlns:r="%s">'
 '<workbookPr date1904="1"/><bookViews><workbookView activeTab="1"/></bookViews>'
 '<sheets><sheet name="Primeira" sheetId="1" r:id="rId1"/><sheet name="Segunda" sheetId="2" r:id="rId2"/></sheets>'
 '</workbook>' % (M, R),
"xl/styles.xml": '<?xml version="1.0" encoding="UTF-8"?><x:styleSheet xmlns:x="%s">'
 '<x:numFmts count="2"><x:numFmt numFmtId="164" formatCode="dd/mm/yyyy;@"/>'
 '<x:numFmt numFmtId="165" formatCode="0.00&quot; m&quot;"/></x:numFmts>'
 '<x:fonts count="1"><x:font><x:sz val="11"/><x:name val="Calibri"/></x:font></x:fonts>'
 '<x:fills count="1"><x:fill><x:patternFill patternType="none"/></x:fill></x:fills>'
 '<x:borders count="1"><x:border><x:left/><x:right/><x:top/><x:bottom/><x:diagonal/></x:border></x:borders>'
 '<x:cellStyleXfs count="1"><x:xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></x:cellStyleXfs>'
 '<x:cellXfs count="4"><x:xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>'
 '<x:xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>'
 '<x:xf numFmtId="14" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>'
 '<x:xf numFmtId="165" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></x:cellXfs>'
 '</x:styleSheet>' % M,
"xl/sharedStrings.xml": '<?xml version="1.0" encoding="UTF-8"?><sst xmlns="%s" count="3" uniqueCount="3">'
 '<si><t>Olá</t></si>'
 '<si><r><rPr><b/></rPr><t>Neg</t></r><r><t>rito</t></r><rPh sb="0" eb="1"><t>ネ</t></rPh></si>'
 '<si><t>linha_x000D_</t></si></sst>' % M,
"xl/worksheets/sheet1.xml": '<?xml version="1.0" encoding="UTF-8"?><x:worksheet xmlns:x="%s" xmlns:r="%s">'
 '<x:dimension ref="A1:C2"/><x:sheetData>'
 '<x:row r="1" spans="1:3"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c r="C1" s="3"><x:v>2.5</x:v></x:c></x:row>'
 '<x:row><x:c t="inlineStr"><x:is><x:t>sem referência</x:t></x:is></x:c><x:c><x:v>7</x:v></x:c></x:row>'
 '</x:sheetData><x:pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>'
 '</x:worksheet>' % (M, R),
"xl/worksheets/sheet2.xml": '<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="%s"><sheetData>'
 '<row r="1"><c r="A1" t="s"><v>1</v></c>'
 '<c r="B1" t="inlineStr"><is><r><t>a</t></r><r><t xml:space="preserve"> b</t></r></is></c>'
 '<c r="C1" s="1"><v>0</v></c><c r="D1" s="2"><v>43904</v></c><c r="E1" t="b"><v>0</v></c>'
 '<c r="F1" t="e"><v>#N/A</v></c><c r="G1" t="str"><f>Primeira!A1</f><v>Olá</v></c>'
 '<c r="H1" t="s"><v>2</v></c><c r="I1" s="3"><v>-1.25</v></c><c r="J1" s="1"/></row>'
 '<row r="5"><c r="C5"><v>1</v></c><c><v>2</v></c></row>'
 '</sheetData></worksheet>' % M,
}
with zipfile.ZipFile(os.path.join(pasta, "manual.xlsx"), "w", zipfile.ZIP_DEFLATED) as z:
    for nome, texto in partes.items():
        z.writestr(nome, texto.encode("utf-8"))

# --- xml-ruim.xlsx: a sound zip whose sheet is not well-formed XML.
with zipfile.ZipFile(os.path.join(pasta, "xml-ruim.xlsx"), "w") as z:
    for nome, texto in partes.items():
        if nome.endswith("sheet2.xml"):
            texto = texto[: len(texto) // 2]
        z.writestr(nome, texto.encode("utf-8"))
