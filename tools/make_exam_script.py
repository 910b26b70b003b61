#!/usr/bin/env python3
"""Writes assets/RoteiroPer.docx, the examination script the program ships.

The expert prints it before each examination and fills it in by hand, so it is
a checklist with boxes to tick and lines to write on. Only the standard
library is used; the output is byte-for-byte reproducible.

    python3 tools/make_exam_script.py [output.docx]
"""

import pathlib
import sys
import zipfile
from xml.sax.saxutils import escape

BOX = "\u2610"  # ☐
LINE_END = 9638  # text width of an A4 page with 2 cm margins, in twentieths of a point

# The script: ("h", heading) | ("f", label) a line to fill | ("c", [items]) boxes
# on one line | ("l", [items]) one box per line | ("t", columns, rows) a table
# to fill | ("p", text) a plain paragraph | ("b", n) n blank writing lines.
SCRIPT = [
    ("title", "ROTEIRO DA PERÍCIA MÉDICA"),
    ("sub", "Para preencher à mão durante o ato pericial"),
    ("f2", "Processo nº", "Vara do Trabalho"),
    ("f2", "Data", "Horário: início ______ término"),
    ("f", "Local da perícia"),
    ("h", "1. IDENTIFICAÇÃO DO PERICIANDO"),
    ("f", "Nome"),
    ("f2", "Documento de identidade", "CPF"),
    ("f2", "Data de nascimento", "Idade"),
    ("c", ["Masculino", "Feminino"], "Sexo:"),
    ("c", ["Destro", "Canhoto", "Ambidestro"], "Lateralidade:"),
    ("f2", "Estado civil", "Naturalidade"),
    ("f2", "Escolaridade", "Profissão"),
    ("h", "2. PARTICIPANTES DA PERÍCIA"),
    ("f", "Assistente técnico do(a) reclamante"),
    ("f", "Assistente técnico da reclamada"),
    ("f", "Advogados presentes"),
    ("f", "Acompanhante do(a) periciando(a)"),
    ("h", "3. HISTÓRIA OCUPACIONAL"),
    ("f", "Empresa reclamada"),
    ("f2", "Função / cargo", "Setor"),
    ("f2", "Admissão", "Demissão ou afastamento"),
    ("f", "Jornada (horário, turnos, horas extras, intervalos)"),
    ("p", "Descrição das atividades: tarefas, ciclo de trabalho, repetitividade, posturas, "
          "pesos carregados, ferramentas e máquinas:"),
    ("b", 4),
    ("c", ["Rodízio de tarefas", "Pausas", "Ginástica laboral", "Treinamento"], "Havia:"),
    ("f", "EPIs fornecidos e uso"),
    ("f", "Empregos anteriores (empresa, função, período, riscos)"),
    ("b", 2),
    ("f", "Atividades extralaborais (domésticas, esportes, segundo emprego)"),
    ("c", ["Sim", "Não"], "Acidente de trabalho:"),
    ("c", ["Sim", "Não"], "CAT emitida:"),
    ("h", "4. SITUAÇÃO PREVIDENCIÁRIA"),
    ("c", ["Nunca afastado", "Auxílio-doença (B31)", "Auxílio-doença acidentário (B91)"], ""),
    ("f", "Períodos de afastamento"),
    ("c", ["Reabilitação profissional", "Aposentado(a)"], ""),
    ("f", "Situação atual de trabalho"),
    ("h", "5. QUEIXAS E HISTÓRIA DA MOLÉSTIA ATUAL"),
    ("f", "Queixa principal"),
    ("f", "Início dos sintomas"),
    ("f", "Relação com o trabalho, segundo o(a) periciando(a)"),
    ("f", "Localização e irradiação"),
    ("f2", "Intensidade da dor (0 a 10)", "Piora em que horário"),
    ("f", "Fatores de melhora e de piora"),
    ("l", ["Parestesias / formigamento", "Perda de força", "Edema", "Limitação de movimentos",
           "Alterações do sono ou do humor"]),
    ("p", "Tratamentos realizados (medicamentos, fisioterapia, infiltrações, cirurgias) e "
          "médicos assistentes:"),
    ("b", 3),
    ("h", "6. ANTECEDENTES"),
    ("c", ["Diabetes", "Hipertensão", "Hipotireoidismo", "Doença reumática"],
     "Pessoais:"),
    ("f", "Traumas, cirurgias e gestações"),
    ("c", ["Tabagismo", "Etilismo", "Atividade física regular"], "Hábitos:"),
    ("f", "Medicamentos em uso"),
    ("f", "Antecedentes familiares"),
    ("h", "7. EXAME FÍSICO GERAL"),
    ("f2", "Estado geral", "Consciência e orientação"),
    ("f2", "Peso (kg)", "Altura (m)"),
    ("f2", "IMC", "Pressão arterial"),
    ("f2", "Frequência cardíaca", "Biotipo"),
    ("f", "Marcha, postura e atitude durante o exame"),
    ("f", "Cicatrizes, deformidades, calosidades"),
    ("h", "8. EXAME FÍSICO ESPECIAL (SEGMENTAR)"),
    ("p", "Para cada segmento examinado: inspeção, palpação, amplitude de movimentos, força, "
          "exame neurológico e testes especiais, sempre comparando os lados."),
    ("t", ["Segmento / movimento", "Direito", "Esquerdo", "Observação"],
     [["Coluna cervical: flexão / extensão", "", "", ""],
      ["Coluna cervical: rotação / inclinação", "", "", ""],
      ["Ombros: flexão / abdução", "", "", ""],
      ["Ombros: rotação interna / externa", "", "", ""],
      ["Cotovelos: flexão / extensão", "", "", ""],
      ["Punhos: flexão / extensão", "", "", ""],
      ["Coluna lombar: flexão (Schober)", "", "", ""],
      ["Quadril: flexão / rotações", "", "", ""],
      ["Joelhos: flexão / extensão", "", "", ""],
      ["Força de preensão (dinamômetro)", "", "", ""]]),
    ("p", "Testes especiais (marcar o resultado: + positivo, − negativo):"),
    ("l", ["Cervical: Spurling, distração",
           "Ombros: Neer, Hawkins, Jobe, Patte, Gerber, Speed, Yergason",
           "Cotovelos: Cozen, Mill",
           "Mãos e punhos: Phalen, Tinel, Finkelstein, sensibilidade",
           "Lombar: Lasègue, reflexos patelar e aquileu",
           "Quadril: Patrick (FABERE), Thomas",
           "Joelhos: derrame articular, McMurray, gaveta, Lachman",
           "Saúde mental: humor, ansiedade, sono, pensamento, memória",
           "Audição: exposição a ruído, uso de protetor, audiometrias"]),
    ("b", 3),
    ("h", "9. DOCUMENTOS ANALISADOS E A SOLICITAR"),
    ("l", ["Exames de imagem (radiografia, ultrassonografia, ressonância) e eletroneuromiografia",
           "Atestados, relatórios médicos, receitas e prontuário",
           "ASO admissional, periódicos e demissional",
           "PCMSO, PGR (antigo PPRA), LTCAT e PPP",
           "CAT, CNIS e comunicações de benefício do INSS",
           "Ficha de entrega de EPI e audiometrias ocupacionais"]),
    ("f", "Prazo combinado para a entrega dos documentos"),
    ("h", "10. VISTORIA DO LOCAL DE TRABALHO"),
    ("f2", "Data e horário", "Acompanhantes"),
    ("f", "Posto de trabalho visitado"),
    ("f", "Ambiente (iluminação, ruído, temperatura, mobiliário)"),
    ("f", "Ferramentas e equipamentos"),
    ("f", "Ciclo de trabalho observado (cronometrado)"),
    ("f", "Posturas, repetitividade e levantamento de pesos"),
    ("f", "Medidas de proteção coletiva e individual"),
    ("f", "Fotografias (numeração)"),
    ("f", "Informações dos representantes da empresa"),
    ("h", "11. OBSERVAÇÕES"),
    ("b", 5),
    ("sign", "Assinatura do(a) periciando(a)", "Médico perito"),
]


def run(text, bold=False, size=None, font=None):
    props = ""
    if font:
        props += f'<w:rFonts w:ascii="{font}" w:hAnsi="{font}" w:cs="{font}"/>'
    if bold:
        props += "<w:b/>"
    if size:
        props += f'<w:sz w:val="{size * 2}"/>'
    props = f"<w:rPr>{props}</w:rPr>" if props else ""
    return f'<w:r>{props}<w:t xml:space="preserve">{escape(text)}</w:t></w:r>'


def tab_run():
    return "<w:r><w:tab/></w:r>"


def para(runs, style=None, tabs=(), keep_next=False, spacing_after=None, align=None):
    props = ""
    if style:
        props += f'<w:pStyle w:val="{style}"/>'
    if keep_next:
        props += "<w:keepNext/>"
    if tabs:
        props += "<w:tabs>" + "".join(
            f'<w:tab w:val="{kind}" w:leader="{leader}" w:pos="{pos}"/>'
            for kind, leader, pos in tabs) + "</w:tabs>"
    if spacing_after is not None:
        props += f'<w:spacing w:after="{spacing_after}"/>'
    if align:
        props += f'<w:jc w:val="{align}"/>'
    return f"<w:p><w:pPr>{props}</w:pPr>{''.join(runs)}</w:p>"


def fill_line(label):
    return para([run(label + ": "), tab_run()], tabs=[("right", "underscore", LINE_END)])


def fill_two(left, right):
    middle = LINE_END // 2
    # The first blank ends where the second label starts, half-way across.
    return para([run(left + ": "), tab_run(), run("  " + right + ": "), tab_run()],
                tabs=[("left", "underscore", middle), ("right", "underscore", LINE_END)])


def boxes(items, label):
    runs = [run(label + "  ", bold=True)] if label else []
    for item in items:
        runs += [run(BOX, font="Segoe UI Symbol"), run(" " + item + "     ")]
    return para(runs)


def box_lines(items):
    return "".join(
        para([run(BOX, font="Segoe UI Symbol"), run(" " + item)], spacing_after=40)
        for item in items)


def blank_lines(count):
    return "".join(para([tab_run()], tabs=[("right", "underscore", LINE_END)])
                   for _ in range(count))


def table(columns, rows):
    widths = [3900, 1700, 1700, 2338]
    border = "".join(f'<w:{side} w:val="single" w:sz="4" w:space="0" w:color="808080"/>'
                     for side in ("top", "left", "bottom", "right", "insideH", "insideV"))
    grid = "".join(f'<w:gridCol w:w="{w}"/>' for w in widths)

    def cell(text, width, header):
        shade = '<w:shd w:val="clear" w:color="auto" w:fill="D9E2F3"/>' if header else ""
        return (f'<w:tc><w:tcPr><w:tcW w:w="{width}" w:type="dxa"/>{shade}</w:tcPr>'
                f'{para([run(text, bold=header)], spacing_after=0)}</w:tc>')

    body = '<w:tr><w:trPr><w:tblHeader/></w:trPr>' + "".join(
        cell(c, w, True) for c, w in zip(columns, widths)) + "</w:tr>"
    for r in rows:
        body += ('<w:tr><w:trPr><w:trHeight w:val="400"/></w:trPr>' +
                 "".join(cell(c, w, False) for c, w in zip(r, widths)) + "</w:tr>")
    return (f'<w:tbl><w:tblPr><w:tblW w:w="{sum(widths)}" w:type="dxa"/>'
            f"<w:tblBorders>{border}</w:tblBorders></w:tblPr>"
            f"<w:tblGrid>{grid}</w:tblGrid>{body}</w:tbl>" + para([], spacing_after=0))


def signatures(left, right):
    middle = LINE_END // 2
    lines = para([tab_run(), run("    "), tab_run()],
                 tabs=[("right", "underscore", middle - 300), ("right", "underscore", LINE_END)])
    names = para([tab_run(), run(left), tab_run(), run(right)],
                 tabs=[("center", "none", middle // 2), ("center", "none", middle + middle // 2)])
    return para([]) + para([]) + lines + names


def body_xml():
    parts = []
    for entry in SCRIPT:
        kind = entry[0]
        if kind == "title":
            parts.append(para([run(entry[1])], style="Title", align="center"))
        elif kind == "sub":
            parts.append(para([run(entry[1])], style="Subtitle", align="center"))
        elif kind == "h":
            parts.append(para([run(entry[1])], style="Heading1", keep_next=True))
        elif kind == "f":
            parts.append(fill_line(entry[1]))
        elif kind == "f2":
            parts.append(fill_two(entry[1], entry[2]))
        elif kind == "c":
            parts.append(boxes(entry[1], entry[2]))
        elif kind == "l":
            parts.append(box_lines(entry[1]))
        elif kind == "t":
            parts.append(table(entry[1], entry[2]))
        elif kind == "p":
            parts.append(para([run(entry[1])], keep_next=True))
        elif kind == "b":
            parts.append(blank_lines(entry[1]))
        elif kind == "sign":
            parts.append(signatures(entry[1], entry[2]))
        else:
            raise ValueError(kind)
    return "".join(parts)


W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"

DOCUMENT = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
    f'<w:document xmlns:w="{W}" xmlns:r="{R}"><w:body>{body_xml()}'
    '<w:sectPr><w:pgSz w:w="11906" w:h="16838"/>'
    '<w:pgMar w:top="1134" w:right="1134" w:bottom="1134" w:left="1134" w:header="567" '
    'w:footer="567" w:gutter="0"/></w:sectPr></w:body></w:document>')

STYLES = f"""<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:styles xmlns:w="{W}">
<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:cs="Arial" w:eastAsia="Arial"/><w:sz w:val="20"/><w:szCs w:val="20"/><w:lang w:val="pt-BR"/></w:rPr></w:rPrDefault>
<w:pPrDefault><w:pPr><w:spacing w:before="0" w:after="100" w:line="264" w:lineRule="auto"/></w:pPr></w:pPrDefault></w:docDefaults>
<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/></w:style>
<w:style w:type="paragraph" w:styleId="Title"><w:name w:val="Title"/><w:basedOn w:val="Normal"/><w:qFormat/><w:pPr><w:spacing w:after="60"/></w:pPr><w:rPr><w:b/><w:sz w:val="32"/><w:szCs w:val="32"/></w:rPr></w:style>
<w:style w:type="paragraph" w:styleId="Subtitle"><w:name w:val="Subtitle"/><w:basedOn w:val="Normal"/><w:qFormat/><w:pPr><w:spacing w:after="240"/></w:pPr><w:rPr><w:i/><w:color w:val="595959"/></w:rPr></w:style>
<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:qFormat/><w:pPr><w:keepNext/><w:spacing w:before="240" w:after="120"/><w:pBdr><w:bottom w:val="single" w:sz="6" w:space="1" w:color="1F3864"/></w:pBdr><w:outlineLvl w:val="0"/></w:pPr><w:rPr><w:b/><w:color w:val="1F3864"/><w:sz w:val="24"/><w:szCs w:val="24"/></w:rPr></w:style>
</w:styles>"""

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>
<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>
</Types>"""

PACKAGE_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>
</Relationships>"""

DOCUMENT_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>"""

CORE = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<dc:title>Roteiro da perícia médica</dc:title><dc:language>pt-BR</dc:language>
</cp:coreProperties>"""


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "assets" / "RoteiroPer.docx"
    parts = [("[Content_Types].xml", CONTENT_TYPES), ("_rels/.rels", PACKAGE_RELS),
             ("word/document.xml", DOCUMENT), ("word/_rels/document.xml.rels", DOCUMENT_RELS),
             ("word/styles.xml", STYLES), ("docProps/core.xml", CORE)]
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as package:
        for name, text in parts:
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            package.writestr(info, text.encode("utf-8"))
    print(out)


if __name__ == "__main__":
    main()
