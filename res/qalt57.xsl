<?xml version="1.0" encoding="UTF-8"?>
<!--
  The report page of qalt57: turns the report document (root "Document") into one HTML page in
  Russian, readable on screen and printable on A4. Every text of the document is written as text,
  escaped; nothing is passed through unescaped.
-->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:date="http://exslt.org/dates-and-times"
    extension-element-prefixes="date"
    exclude-result-prefixes="date">

  <xsl:output method="html" encoding="UTF-8" indent="yes"
      doctype-system="about:legacy-compat"/>

  <xsl:variable name="no-data">Нет данных.</xsl:variable>
  <xsl:variable name="all-correct">Градуировка корректна.</xsl:variable>

  <xsl:template match="/">
    <html lang="ru">
      <head>
        <title>Отчёт о расчёте физико-химических показателей природного газа</title>
        <style>
          body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 10pt; color: #000;
                 background: #f2f4f7; margin: 0; }
          .page { max-width: 1150px; margin: 16px auto; padding: 24px 32px; background: #fff;
                  box-shadow: 0 1px 4px rgba(0, 0, 0, 0.2); }
          h1 { font-size: 15pt; margin: 0 0 4px 0; }
          .subtitle { margin: 0 0 12px 0; color: #333; }
          h2 { font-size: 12pt; margin: 18px 0 6px 0; padding-bottom: 2px;
               border-bottom: 1px solid #777; }
          h3 { font-size: 10.5pt; margin: 10px 0 4px 0; }
          .facts { border-collapse: collapse; margin-bottom: 4px; }
          .facts td { padding: 1px 12px 1px 0; border: none; }
          .facts td:first-child { color: #333; }
          /* Separate borders: the table's own border lies inside its width, so the right-hand
             edge is drawn whole at any width, in print too. The top border belongs to the
             caption cells, so the captions repeated on the next printed page have it too. */
          table.data { border-collapse: separate; border-spacing: 0; width: 100%;
                       border-left: 1px solid #888; }
          table.data th { border-top: 1px solid #888; }
          table.data th, table.data td { border-right: 1px solid #888;
                                         border-bottom: 1px solid #888; padding: 3px 5px;
                                         vertical-align: top; text-align: left; }
          table.data th { background: #e4e8ee; font-weight: bold; }
          table.data td.num { text-align: right; font-variant-numeric: tabular-nums;
                              white-space: nowrap; }
          /* A component name is one word ("2-Метилпропан"): it never breaks at its hyphens.
             The text itself stays as it is, so a name copied from the page is the name. */
          table.data td.name { white-space: nowrap; }
          table.data tbody tr:nth-child(even) { background: #f7f8fa; }
          ul.warnings { margin: 0; padding-left: 20px; }
          ul.warnings li { color: #9c1c1c; }
          ul.warnings li.ok { color: #1b6b2a; list-style: none; margin-left: -20px; }
          ol.files { margin: 0; padding-left: 24px; }
          ol.files li { word-break: break-all; }
          .none { color: #555; font-style: italic; margin: 0; }
          /* A4 width on screen (794 px) leaves room for every column of the composition. */
          @media screen and (max-width: 900px) {
            body { background: #fff; }
            .page { margin: 0; padding: 12px 14px; box-shadow: none; }
            table.data { font-size: 8.5pt; }
            table.data th, table.data td { padding: 2px 3px; }
          }
          @page { size: A4 portrait; margin: 14mm 12mm 14mm 12mm; }
          @media print {
            body { background: #fff; font-size: 9pt; }
            /* The right padding keeps the tables' right-hand border off the printed area's edge,
               where the printer would cut it down to a hairline. */
            .page { max-width: none; margin: 0; padding: 0 2pt 0 0; box-shadow: none; }
            h1 { font-size: 13pt; }
            h2 { font-size: 11pt; break-after: avoid; page-break-after: avoid; }
            h3 { break-after: avoid; page-break-after: avoid; }
            table.data { font-size: 8pt; border-left: 0.75pt solid #000; }
            table.data th { border-top: 0.75pt solid #000; }
            table.data th, table.data td { padding: 2px 3px; border-right: 0.75pt solid #000;
                                           border-bottom: 0.75pt solid #000; }
            table.data th { background: #e4e8ee; -webkit-print-color-adjust: exact;
                            print-color-adjust: exact; }
            table.data thead { display: table-header-group; }
            table.data tr { break-inside: avoid; page-break-inside: avoid; }
            table.data tbody tr:nth-child(even) { background: none; }
          }
        </style>
      </head>
      <body>
        <div class="page">
          <xsl:apply-templates select="Document"/>
        </div>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="Document">
    <h1>Физико-химические показатели природного газа</h1>
    <p class="subtitle">Расчёт по ГОСТ 31369-2008, проверка по методике ТП-РГС-730/05</p>
    <table class="facts">
      <tr>
        <td>Дата и время отчёта:</td>
        <td><xsl:call-template name="now"/></td>
      </tr>
      <tr>
        <td>Температура сгорания:</td>
        <td><xsl:call-template name="temperature"><xsl:with-param name="t" select="tsg"/></xsl:call-template></td>
      </tr>
      <tr>
        <td>Температура измерения:</td>
        <td><xsl:call-template name="temperature"><xsl:with-param name="t" select="tizm"/></xsl:call-template></td>
      </tr>
    </table>

    <h2>Предупреждения</h2>
    <ul class="warnings">
      <xsl:for-each select="comments/comment">
        <li>
          <xsl:if test="ctext = $all-correct and count(../comment) = 1">
            <xsl:attribute name="class">ok</xsl:attribute>
          </xsl:if>
          <xsl:value-of select="ctext"/>
        </li>
      </xsl:for-each>
    </ul>

    <h2>Результаты расчёта</h2>
    <xsl:choose>
      <xsl:when test="results/result">
        <table class="data results">
          <thead>
            <tr>
              <th><xsl:value-of select="src2"/></th>
              <th>Результат</th>
              <th>Абс. расшир. неопределенность</th>
            </tr>
          </thead>
          <tbody>
            <xsl:for-each select="results/result">
              <tr>
                <td><xsl:value-of select="rtext"/></td>
                <td class="num"><xsl:value-of select="value"/></td>
                <td class="num"><xsl:value-of select="u-value"/></td>
              </tr>
            </xsl:for-each>
          </tbody>
        </table>
      </xsl:when>
      <xsl:otherwise>
        <p class="none"><xsl:value-of select="src2"/>: <xsl:value-of select="$no-data"/></p>
      </xsl:otherwise>
    </xsl:choose>

    <h2>Компонентный состав</h2>
    <xsl:choose>
      <xsl:when test="comps/comp">
        <table class="data composition">
          <thead>
            <tr>
              <th>№</th>
              <th>Компонент</th>
              <th>Концентрация (об%)</th>
              <th>Концентрация (мол%)</th>
              <th>Расхождение (мол%)</th>
              <th>Предел сходим. (мол%)</th>
              <th>ОСКО (%)</th>
              <th>Предел ОСКО (%)</th>
              <th>Абс.расш. неопр.(мол%)</th>
            </tr>
          </thead>
          <tbody>
            <xsl:for-each select="comps/comp">
              <tr>
                <td class="num"><xsl:value-of select="number"/></td>
                <td class="name"><xsl:value-of select="name"/></td>
                <td class="num"><xsl:value-of select="vol"/></td>
                <td class="num"><xsl:value-of select="mol"/></td>
                <td class="num"><xsl:value-of select="r"/></td>
                <td class="num"><xsl:value-of select="rstar"/></td>
                <td class="num"><xsl:value-of select="osko"/></td>
                <td class="num"><xsl:value-of select="losko"/></td>
                <td class="num"><xsl:value-of select="Ux"/></td>
              </tr>
            </xsl:for-each>
          </tbody>
        </table>
      </xsl:when>
      <xsl:otherwise>
        <p class="none"><xsl:value-of select="$no-data"/></p>
      </xsl:otherwise>
    </xsl:choose>

    <h2>Градуировка</h2>
    <xsl:choose>
      <xsl:when test="calib/item">
        <table class="data calibration">
          <thead>
            <tr>
              <th>Компонент</th>
              <th>Ср. конц. (мол%)</th>
              <th>ОСКО (%)</th>
              <th>Предел ОСКО (%)</th>
              <th>Средний К.К.</th>
              <th>Расхождение К.К (%)</th>
            </tr>
          </thead>
          <tbody>
            <xsl:for-each select="calib/item">
              <tr>
                <td class="name"><xsl:value-of select="rtext"/></td>
                <td class="num"><xsl:value-of select="xsred"/></td>
                <td class="num"><xsl:value-of select="osko"/></td>
                <td class="num"><xsl:value-of select="oskostar"/></td>
                <td class="num"><xsl:value-of select="ksred"/></td>
                <td class="num"><xsl:value-of select="kr"/></td>
              </tr>
            </xsl:for-each>
          </tbody>
        </table>
      </xsl:when>
      <xsl:otherwise>
        <p class="none"><xsl:value-of select="$no-data"/></p>
      </xsl:otherwise>
    </xsl:choose>

    <h2>Хроматограммы</h2>
    <h3>Анализы</h3>
    <xsl:call-template name="file-list"><xsl:with-param name="entries" select="files/file"/></xsl:call-template>
    <h3>Градуировки</h3>
    <xsl:call-template name="file-list"><xsl:with-param name="entries" select="gfiles/gfile"/></xsl:call-template>
  </xsl:template>

  <xsl:template name="temperature">
    <xsl:param name="t"/>
    <xsl:choose>
      <xsl:when test="$t"><xsl:value-of select="$t"/> °C</xsl:when>
      <xsl:otherwise>—</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="file-list">
    <xsl:param name="entries"/>
    <xsl:choose>
      <xsl:when test="$entries">
        <ol class="files">
          <xsl:for-each select="$entries">
            <li><xsl:value-of select="."/></li>
          </xsl:for-each>
        </ol>
      </xsl:when>
      <xsl:otherwise>
        <p class="none">Нет.</p>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The local date and time of the transformation, as DD.MM.YYYY HH:MM. -->
  <xsl:template name="now">
    <xsl:choose>
      <xsl:when test="function-available('date:date-time')">
        <xsl:variable name="dt" select="date:date-time()"/>
        <xsl:value-of select="concat(substring($dt, 9, 2), '.', substring($dt, 6, 2), '.',
                                     substring($dt, 1, 4), ' ', substring($dt, 12, 5))"/>
      </xsl:when>
      <xsl:otherwise>—</xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
