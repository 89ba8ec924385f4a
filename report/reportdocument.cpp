/*
 * Builds the XML that the stylesheet turns into the report. WriteReportDocument starts a new
 * document and adds elements in a fixed sequence: temperatures, warning lines, the gas-state
 * title, results, calibration, composition and the two file lists. Rows are written cell by cell
 * under fixed element names, and a missing cell becomes an empty element.
 */
#include "reportdocument.h"

#include <array>
#include <string_view>

#include "platform/text.h"

namespace {

// Indexed by the content's temperature indices; with the defaults 3 and 2 the report reads 25 and
// 20.
constexpr std::array<const char*, 4> kCombustionTemps = {"0", "15", "20", "25"};
constexpr std::array<const char*, 3> kMeteringTemps = {"0", "15", "20"};

const char kNoWarnings[] = "Градуировка корректна.";
const char kIdealTitle[] = "Физико-химические показатели идеального газа";
const char kRealTitle[] = "Физико-химические показатели реального газа";

// Element names by column position: column 0 of a result row goes to rtext, column 2 of a
// composition row goes to mol.
constexpr std::array<const char*, 3> kResultCells = {"rtext", "value", "u-value"};
constexpr std::array<const char*, 8> kCompositionCells = {"name",  "vol",  "mol",   "r",
                                                          "rstar", "osko", "losko", "Ux"};

// Cell `column` of a row, empty when the row is shorter, as an empty list cell reads.
std::string Cell(const std::vector<std::string>& row, std::size_t column) {
    return column < row.size() ? row[column] : std::string();
}

// Splits at CR LF only: "a\r\nb" gives "a" and "b", a trailing CR LF adds an empty last line, and
// a lone LF stays inside its line.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string_view::npos;
         start = end + 2) {
        lines.emplace_back(text.substr(start, end - start));
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

void WriteTemperatures(CXmlDocWriter& writer, const ReportContent& content) {
    const int comb = content.combustionTempIndex;
    // An index outside the table leaves the element out.
    if (comb >= 0 && comb < static_cast<int>(kCombustionTemps.size())) {
        writer.AddStringElement(nullptr, "tsg", kCombustionTemps[comb]);
    }
    const int met = content.meteringTempIndex;
    if (met >= 0 && met < static_cast<int>(kMeteringTemps.size())) {
        writer.AddStringElement(nullptr, "tizm", kMeteringTemps[met]);
    }
}

void WriteComments(CXmlDocWriter& writer, const std::string& warningText) {
    xmlNode* comments = writer.AddElement(nullptr, "comments");
    const std::vector<std::string> lines =
        warningText.empty() ? std::vector<std::string>{kNoWarnings} : SplitLines(warningText);
    for (const std::string& line : lines) {
        xmlNode* comment = writer.AddElement(comments, "comment");
        writer.AddStringElement(comment, "ctext", line);
    }
}

void WriteResults(CXmlDocWriter& writer, const ReportContent& content) {
    xmlNode* results = writer.AddElement(nullptr, "results");
    for (const auto& row : content.resultRows) {
        xmlNode* result = writer.AddElement(results, "result");
        // Only the first three cells are written; any further cells of a row are dropped.
        for (std::size_t c = 0; c < kResultCells.size(); ++c) {
            writer.AddStringElement(result, kResultCells[c], Cell(row, c));
        }
    }
}

void WriteCalibration(CXmlDocWriter& writer, const ReportContent& content) {
    xmlNode* calib = writer.AddElement(nullptr, "calib");
    for (const ReportCalibItem& it : content.calibItems) {
        xmlNode* item = writer.AddElement(calib, "item");
        writer.AddStringElement(item, "rtext", it.alias);
        writer.AddStringElement(item, "xsred", it.molMean);
        writer.AddStringElement(item, "osko", it.rsd);
        writer.AddStringElement(item, "oskostar", it.rsdLimit);
        writer.AddStringElement(item, "ksred", it.factorMean);
        writer.AddStringElement(item, "kr", it.factorSpread);
    }
}

void WriteComposition(CXmlDocWriter& writer, const ReportContent& content) {
    xmlNode* comps = writer.AddElement(nullptr, "comps");
    // Composition rows are numbered from 1 in list order.
    std::int32_t number = 0;
    for (const auto& row : content.compositionRows) {
        xmlNode* comp = writer.AddElement(comps, "comp");
        writer.AddIntElement(comp, "number", ++number);
        for (std::size_t c = 0; c < kCompositionCells.size(); ++c) {
            writer.AddStringElement(comp, kCompositionCells[c], Cell(row, c));
        }
    }
}

void WriteFiles(CXmlDocWriter& writer, const ReportContent& content) {
    xmlNode* files = writer.AddElement(nullptr, "files");
    // Both lists are created even when empty. Runs in slots 6 to 10 go to gfiles, every other slot
    // goes to files.
    xmlNode* gfiles = writer.AddElement(nullptr, "gfiles");
    for (const ReportFile& file : content.files) {
        // Sample and path come from the files, so both are marked before they are joined into one
        // line of the form "sample (path)".
        const std::string entry = platform::MarkControlCharacters(file.sample) + " (" +
                                  platform::ShownPath(file.path) + ")";
        if (file.slot >= 6 && file.slot <= 10) {
            writer.AddStringElement(gfiles, "gfile", entry);
        } else {
            writer.AddStringElement(files, "file", entry);
        }
    }
}

}  // namespace

bool WriteReportDocument(CXmlDocWriter& writer, const ReportContent& content) {
    if (!writer.NewDocument()) {
        return false;
    }
    // Each step appends its elements after the previous ones, so this call order is the order of
    // elements in the document.
    WriteTemperatures(writer, content);
    WriteComments(writer, content.warningText);
    writer.AddStringElement(nullptr, "src2", content.ideal ? kIdealTitle : kRealTitle);
    WriteResults(writer, content);
    WriteCalibration(writer, content);
    WriteComposition(writer, content);
    WriteFiles(writer, content);
    return true;
}
