/*
 * Ranks the foods of past days by how often they were eaten and finds the usual portion of each.
 * usualFoods gathers the rows by name in one pass, ignoring case and outer blanks, then picks the
 * weights and sorts; foodsNamed narrows such a list without changing its order, and usualFoodText
 * words one food. A row met later counts as more recent, so the days must come oldest first.
 */
#include "meals/usual_foods.h"

#include <QHash>
#include <algorithm>
#include <map>

#include "localisation/texts.h"

namespace meals {

std::vector<UsualFood> usualFoods(const std::vector<std::vector<Row>>& days)
{
    struct Seen {
        UsualFood food;
        int last = 0;                                // the order of its latest row
        std::map<int, std::pair<int, int>> weights;  // grams: rows, the order of the latest
    };
    QHash<QString, Seen> seen;
    int order = 0;
    for (const std::vector<Row>& day : days) {
        for (const Row& row : day) {
            ++order;
            const QString name = row[Name].trimmed();
            if (name.isEmpty())
                continue;
            Seen& food = seen[name.toLower()];
            // Overwritten at each row, so the latest spelling is the one shown.
            food.food.name = name;
            ++food.food.times;
            food.last = order;
            bool ok = false;
            const int grams = row[Grams].toInt(&ok);
            // A row without a usable weight still counts towards times.
            if (ok && grams > 0) {
                auto& [rows, latest] = food.weights[grams];
                ++rows;
                latest = order;
            }
        }
    }
    std::vector<Seen> foods;
    foods.reserve(std::size_t(seen.size()));
    for (Seen& food : seen) {
        int best = 0;
        std::pair<int, int> bestSeen{0, 0};
        // Pairs compare by row count, then by latest row: 150 g eaten three times beats 200 g
        // eaten twice, and at two each the more recent wins.
        for (const auto& [grams, rows] : food.weights)
            if (rows > bestSeen)
                best = grams, bestSeen = rows;
        food.food.usualGrams = best;
        foods.push_back(std::move(food));
    }
    std::sort(foods.begin(), foods.end(), [](const Seen& a, const Seen& b) {
        // No two foods share a latest row, so ties are fully settled and the hash's order does not
        // show.
        return a.food.times != b.food.times ? a.food.times > b.food.times : a.last > b.last;
    });
    std::vector<UsualFood> result;
    result.reserve(foods.size());
    for (Seen& food : foods)
        result.push_back(std::move(food.food));
    return result;
}

std::vector<UsualFood> foodsNamed(const std::vector<UsualFood>& foods, const QString& text)
{
    std::vector<UsualFood> named;
    // An empty text is contained in any name, so it returns the whole list.
    for (const UsualFood& food : foods)
        if (food.name.contains(text, Qt::CaseInsensitive))
            named.push_back(food);
    return named;
}

QString usualFoodText(const UsualFood& food, localisation::Language language)
{
    if (food.usualGrams <= 0)
        return food.name;
    // 1250 g becomes 1 kg and 250 g, the split weightText expects.
    const Weight weight{food.usualGrams / 1000, food.usualGrams % 1000};
    return localisation::usualFood.in(language).arg(food.name, weightText(weight, language));
}

}  // namespace meals
