#include "evaluation/listrows.h"

#include "calc/calcsettings.h"

std::vector<ListColumn> FileListColumns() {
    // The last column holds the full path and stays hidden.
    return {{"Файл", 200}, {"Проба", 330}, {"Тип", 80}, {"", 0}};
}

std::vector<ListColumn> CompositionColumns() {
    return {{"Компонент", 150},         {"Концентрация (об%)", 80},    {"Концентрация (мол%)", 80},
            {"Расхождение (мол%)", 85}, {"Предел сходим. (мол%)", 90}, {"ОСКО (%)", 85},
            {"Предел ОСКО (%)", 90},    {"Абс.расш. неопр.(мол%)", 90}};
}

std::vector<ListColumn> ResultsColumns() {
    // No-break spaces keep the multi-line header from wrapping the title.
    const char* title = calcSettings.Ideal != 0
                            ? "Физико-химические\u00A0показатели\u00A0идеального\u00A0газа"
                            : "Физико-химические\u00A0показатели\u00A0реального\u00A0газа";
    return {{title, 300}, {"Результат", 90}, {"Абс. расшир. неопределенность", 105}};
}
