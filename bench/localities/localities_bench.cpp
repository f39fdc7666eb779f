// The locality choice against the database alone: a temporary installation's
// territory dictionary holds [count] localities; the choice's list of every
// type and name is read as the address dialog reads it, then the same rows
// with one raw select. Prints both times and their ratio. Run by hand:
//   build/bin/localities_bench [count]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../stopwatch.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/questionnaires/common/territories.h"
#include "pluginlib/namedtrans.h"
#include "testing/installation.h"
#include "testing/installation_db.h"

// Fills an empty territory dictionary, then times two readings of it one after the other on the
// same connection: LoadTerritories, and a hand-written select bound straight into a row. The fill
// is committed before the first stopwatch starts, so neither time includes it. Both readings must
// return exactly the number of rows stored, otherwise the run ends with 1 and prints no RESULT
// line.
int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
    test::Installation inst;
    MarvoSql& sql = test::database(inst);
    {
        CNamedTransaction fill(sql, "BENCH_FILL");
        for (long i = 1; i <= count; ++i) {
            // Spreads the rows evenly over four types, 700 to 703: row 5 gets 701, row 8 gets 700.
            long type = 700 + i % 4;
            char name[64];
            // Zero padding makes the order by name match the order by number up to 99999.
            std::snprintf(name, sizeof name, "Населенный пункт %05ld", i);
            sql.SetLangCmd("INSERT INTO Territory(ID, AreaType, Name, Note, Area, Region) VALUES "
                           "(@ID, @T, @N, 'примечание', 'Минская', 'Минский')");
            sql.SetParam("@ID", &i);
            sql.SetParam("@T", &type);
            sql.SetParam("@N", name);
            if (sql.ExecProc() != 1) {
                std::fprintf(stderr, "storing territory %ld failed\n", i);
                return 1;
            }
        }
        fill.Commit();
    }

    orn::bench::Stopwatch watch;
    std::vector<std::unique_ptr<sLocalityRow>> rows;
    // An exact match also catches territories that were there before the fill.
    if (LoadTerritories(sql, 0, "", rows) != 1 || rows.size() != static_cast<size_t>(count)) {
        std::fprintf(stderr, "the choice read %zu rows\n", rows.size());
        return 1;
    }
    const double system = watch.Stop().wall;

    orn::bench::Stopwatch bareWatch;
    long read = 0;
    sql.SetLangCmd("SELECT ID, ParentID, Code, AreaType, Name, Note, Status, Country, Level, Area, Region "
                   "FROM Territory ORDER BY Name, ID");
    if (sql.Send()) {
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            // One row is overwritten by each fetch, while the choice keeps a separately allocated
            // object per row; that allocation is part of the ratio.
            sLocalityRow row;
            // The binds follow the select's column order, so a column added to one must be added
            // at the same place in the other.
            sql.Bind(&row.ID);
            sql.Bind(&row.Column2);
            sql.Bind(row.Column3, sizeof row.Column3 - 1);
            sql.Bind(&row.AreaType);
            sql.Bind(row.Name, sizeof row.Name - 1);
            sql.Bind(row.Note, sizeof row.Note - 1);
            sql.Bind(&row.Column7);
            sql.Bind(&row.Column8);
            sql.Bind(&row.Column9);
            sql.Bind(row.Area, sizeof row.Area - 1);
            sql.Bind(row.Region, sizeof row.Region - 1);
            while (sql.Fetch())
                ++read;
        }
    }
    const double bare = bareWatch.Stop().wall;
    if (read != count) {
        std::fprintf(stderr, "the raw select read %ld rows\n", read);
        return 1;
    }

    // The ratio is the choice's time over the raw one: 0.060 s against 0.020 s prints 3.00. A raw
    // time of zero prints 0.00 instead of dividing.
    std::printf(
        "%d territories: locality choice filled %.3f s, raw select of the same rows %.3f s, ratio %.2f\n",
        count, system, bare, bare > 0 ? system / bare : 0.0);
    std::printf("RESULT localities %d %.6f %.6f %.2f\n", count, system, bare, bare > 0 ? system / bare : 0.0);
    return 0;
}
